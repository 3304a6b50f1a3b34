#pragma once

#include "engine/core/Math.h"

namespace tumblix {

/// Game-wide constants: pool names, tags, scene names and shared vectors. Service addresses and
/// identifiers are settings of the build, not constants, and live in the settings files.
struct Constants {
    static constexpr int DICE_MAX_VALUE = 14;                      ///< unused by the game
    static constexpr int MAX_SCORE_BOOSTER = 250;                  ///< unused by the game
    static constexpr engine::Vec3 VECTOR3_ZERO{0.0f, 0.0f, 0.0f};  ///< (0, 0, 0)
    static constexpr engine::Vec3 VECTOR3_ONE{1.0f, 1.0f, 1.0f};   ///< (1, 1, 1)
    static constexpr int COIN_MAX = 100000;                        ///< upper limit of the coin item

    static constexpr const char* POOL_TWEEN_MESSAGE = "Pool_TweenMessage";
    static constexpr const char* POOL_TWEEN_HITPOINT = "Pool_TweenHitPoint";
    static constexpr const char* POOL_TWEEN_COIN = "Pool_TweenCoin";
    static constexpr const char* POOL_TWEEN_MOTIVATION = "Pool_TweenMotivation";
    static constexpr const char* POOL_TWEEN_SCORE = "Pool_TweenScore";
    static constexpr const char* POOL_TWEEN_SCORE_BOOSTER = "Pool_TweenScoreBooster";
    static constexpr const char* POOL_EMOJI = "Pool_Emoji";  ///< pool of the ball template
    static constexpr const char* POOL_TUBE = "Pool_Tube";    ///< pool of the tube template

    static constexpr const char* TAG_FX_CAMERA = "FxCamera";
    static constexpr const char* TAG_CANVAS_BG = "CanvasBG";
    static constexpr const char* TAG_CANVAS_FG = "CanvasFG";
    static constexpr const char* TAG_MAIN_CAMERA = "MainCamera";

    static constexpr const char* SCENE_GAME = "GameScene";  ///< the scene of one attempt
    static constexpr const char* APP_TITLE = "Tumblix";

    static constexpr const char* ABTEST_PARAMETER_INITIAL_COIN = "InitialCoin";
    static constexpr const char* PLAYFAB_LEADERBOARD_DAILY_HIGH_SCORES = "TotalPointDaily";
    static constexpr const char* PLAYFAB_LEADERBOARD_TOTAL_HIGH_SCORES = "TotalPoint";
};

}  // namespace tumblix
