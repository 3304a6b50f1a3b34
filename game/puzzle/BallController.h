#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/pool/IPoolable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace tumblix {

/// One ball on the board: an emoji picture whose kind is its id. Pooled in "Pool_Emoji".
class BallController : public engine::Component, public engine::IPoolable {
  public:
    /// Kind of the ball; index into `spriteList`. Set when the ball is made for a level.
    std::int32_t ballId = 0;
    /// The picture element that shows the ball; part of the ball template.
    engine::Ref<engine::Image> ballImage;
    /// One emoji picture per kind, indexed by ball id; part of the ball template.
    std::vector<engine::SpritePtr> spriteList;

    /// Shows the picture of `ballId`.
    void ResetInformation() override;
    /// Nothing to restore: the ball gets its id and picture again when it is next taken.
    void PrepareForPool() override {}

  protected:
    void OnStart() override;

  private:
    void ShowSprite();
};

}  // namespace tumblix
