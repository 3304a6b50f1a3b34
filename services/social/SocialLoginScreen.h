#pragma once

#include <functional>
#include <string>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace services::social {

/// The log-in screen of the local social network, built as UI in the game window: a root with
/// its own canvas above the game's, marked to survive scene loads, a backdrop that takes every
/// press, and a card asking to continue as the profile's player. The caller destroys the root.
class SocialLoginScreen {
  public:
    /// Canvas order of the screen (above the game and its pop-ups).
    static constexpr int kSortingOrder = 1100;
    /// Root name.
    static constexpr const char* kRootName = "SocialLoginScreen";
    /// Button names (a script can `click` them).
    static constexpr const char* kAcceptButtonName = "LoginAcceptButton";
    static constexpr const char* kCancelButtonName = "LoginCancelButton";

    /// Builds the screen; `playerName` is shown on the card (empty: a neutral question).
    /// `onAccept` and `onCancel` run when their buttons are clicked. Returns the root.
    static engine::SceneObject* Build(engine::Engine& engine, const std::string& playerName,
                                      std::function<void()> onAccept,
                                      std::function<void()> onCancel);
};

}  // namespace services::social
