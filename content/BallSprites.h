#pragma once

#include <array>
#include <vector>

#include "engine/ui/Sprite.h"

namespace tumblix {

/// The emoji pictures of the balls, one per ball id. They are chosen to be told apart by
/// their outline alone (fruit, animals, objects of clearly different shapes), so that players
/// who do not see colours well can sort them too; similar colours never share a similar shape.
class BallSprites {
  public:
    /// Pixel size of each emoji picture (square).
    static constexpr int kPictureSize = 112;
    /// The glyphs in ball-id order (UTF-8, one emoji each, no variation selectors).
    static constexpr std::array<const char*, 24> kGlyphs = {
        "\U0001F34E",  // 0 red apple
        "\U0001F34C",  // 1 banana
        "\U0001F4A7",  // 2 droplet
        "\U0001F340",  // 3 four-leaf clover
        "\U0001F347",  // 4 grapes
        "\U00002B50",  // 5 star
        "\U0001F438",  // 6 frog
        "\U0001F525",  // 7 fire
        "\U0001F3B2",  // 8 die
        "\U0001F419",  // 9 octopus
        "\U0001F344",  // 10 mushroom
        "\U0001F680",  // 11 rocket
        "\U0001F41F",  // 12 fish
        "\U0001F335",  // 13 cactus
        "\U0001F369",  // 14 doughnut
        "\U0001F514",  // 15 bell
        "\U0001F98B",  // 16 butterfly
        "\U0001F437",  // 17 pig
        "\U0001F48E",  // 18 gem
        "\U000026BD",  // 19 football
        "\U0001F511",  // 20 key
        "\U0001F308",  // 21 rainbow
        "\U0001F422",  // 22 turtle
        "\U0001F451",  // 23 crown
    };

    /// The pictures in ball-id order, made once and shared by every ball.
    static const std::vector<engine::SpritePtr>& List();
};

}  // namespace tumblix
