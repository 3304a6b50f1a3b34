#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace tumblix {

/// The achievements button: logs the click, asks the platform for its achievements screen and
/// then shows the game's own list (`showList`, set by the scene).
class AchievementsUI final : public engine::Component {
  public:
    static constexpr const char* EVENT_ACHIEVEMENT_BUTTON = "Achievement_Button_Clicked";

    /// Opens the game's list of achievements; empty shows nothing more.
    std::function<void()> showList;

    /// Click handler.
    void AchievementsButtonClicked();
};

}  // namespace tumblix
