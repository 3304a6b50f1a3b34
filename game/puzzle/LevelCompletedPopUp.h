#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/presentation/PopUpBase.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace tumblix {

class BonusUI;

/// The star row of the level-completed pop-up: the first n stars pop in one after another.
class LevelCompleteStarUI : public engine::Component {
  public:
    static constexpr float kStarStagger = 0.25f;
    static constexpr float kStarGrowDuration = 0.25f;

    /// The star objects of the row, in order.
    std::vector<engine::Ref<engine::SceneObject>> starList;
    /// Stars shown.
    std::int32_t starCount = 0;

    /// Shows min(`starCounter`, stars) stars, each growing from 0 to 1 over 0.25 s after
    /// i x 0.25 s; the others stay as the template has them.
    void SetStarCount(std::int32_t starCounter);
    /// Seconds from SetStarCount(`stars`) until the last of `stars` stars has grown; 0 for none.
    static float SecondsToShow(std::int32_t stars);
};

/// The result of a won attempt over the board: moves, stars, the bonus meter, an interstitial
/// on the levels of the rule once the stars have shown (and the ad manager's pacing lets it),
/// and the ways on (play again, next level).
class LevelCompletedPopUp : public PopUpBase {
  public:
    /// The message when every level is won: its key in the translation tables, and the
    /// English text shown without a loaded table.
    static constexpr const char* kMaxLevelMessageKey = "ui.popup.levelcompleted.maxlevel";
    static constexpr const char* kMaxLevelMessage = "Max Level Reached. \n Wait for the updates!";
    /// The pulse of the decorations: durations and punch sizes drawn from these ranges.
    static constexpr float kEffectMinDuration = 0.5f;
    static constexpr float kEffectMaxDuration = 1.0f;
    static constexpr float kEffectMinPunch = 0.1f;
    static constexpr float kEffectMaxPunch = 0.3f;
    /// From this level on every level shows an interstitial; below it the even ones above 3.
    static constexpr std::int32_t kInterstitialEveryLevelFrom = 20;
    static constexpr std::int32_t kInterstitialEvenLevelsAbove = 3;

    /// Keys of the daily puzzle's texts: the title, the line with the par, streak and days
    /// ("par", "streak", "days"), the caption of the way back to the map, and the notice while
    /// today's board is being made.
    static constexpr const char* kDailyTitleKey = "ui.popup.daily.title";
    static constexpr const char* kDailyStatsKey = "ui.popup.daily.stats";
    static constexpr const char* kDailyMapKey = "ui.popup.daily.map";
    static constexpr const char* kDailyMakingKey = "ui.daily.making";

    std::vector<engine::Ref<engine::SceneObject>> starEffectList;
    std::int32_t moveCount = 0;
    std::int32_t starCount = 0;
    std::int32_t level = 0;
    engine::Ref<LevelCompleteStarUI> starUI;
    engine::Ref<engine::Text> moveCountText;
    engine::Ref<BonusUI> bonusUI;
    /// The title, the caption of the next button, the daily puzzle's button and its line of
    /// figures (shown in place of the bonus meter after a daily win); set by the template.
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> nextCaption;
    engine::Ref<engine::SceneObject> dailyButton;
    engine::Ref<engine::Text> dailyStatsText;
    /// The result is of the daily puzzle: no interstitial, no bonus meter, the next button
    /// goes back to the level map.
    bool daily = false;

    /// True when winning `level` shows an interstitial: 4, 6, ..., 18 and every level from 20.
    static bool ShowsInterstitial(std::int32_t level);

    /// Takes the result (before the pop-up starts) and shows it.
    void SetGameResults(std::int32_t star, std::int32_t mc);
    void RefreshUI();
    /// Plays the same level again (no interstitial).
    void RestartGame();
    /// The rating prompt when its time has come, the max-level message when every level is
    /// won, else the first level not yet won.
    void NextLevel();
    /// Plays today's daily puzzle; while its board is being made, says so.
    void PlayDaily();
    /// Opens today's daily puzzle (reloading the game scene) from a pop-up or the level map;
    /// false, with the floating notice, while its board is being made.
    static bool OpenDaily();

    void ResetPopUp() override;
    void ReleasePopUp() override;
    std::string ClassName() const override { return "LevelCompletedPopUp"; }
    /// The won attempt goes on only through the pop-up's buttons.
    bool ClosesOnEscape() const override { return false; }

  protected:
    void OnStart() override;

  private:
    engine::Routine StarEffectRoutine();
    /// Asks the ad manager for a paced interstitial once the stars have shown.
    engine::Routine InterstitialAfterStars();
    /// Reloads the game scene on the selected level, without an interstitial.
    void Reload();
};

}  // namespace tumblix
