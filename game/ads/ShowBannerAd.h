#pragma once

#include "engine/core/Component.h"

namespace tumblix {

/// Placed on a scene object: when it starts it asks the AdMob manager to show the banner
/// (which does nothing while ads are removed or no banner exists).
class ShowBannerAd final : public engine::Component {
  protected:
    /// Calls AdmobManager::ShowBannerAd().
    void OnStart() override;
};

}  // namespace tumblix
