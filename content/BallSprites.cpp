/*
 * Makes one emoji sprite per glyph on the first call to List and returns that same vector
 * afterwards; a sprite's index is its ball id.
 */
#include "content/BallSprites.h"

#include <string>

namespace tumblix {

const std::vector<engine::SpritePtr>& BallSprites::List() {
    static const std::vector<engine::SpritePtr> list = [] {
        std::vector<engine::SpritePtr> made;
        made.reserve(kGlyphs.size());
        for (std::size_t id = 0; id < kGlyphs.size(); ++id)
            made.push_back(
                engine::Sprite::Emoji("Ball_" + std::to_string(id), kGlyphs[id], kPictureSize));
        return made;
    }();
    return list;
}

}  // namespace tumblix
