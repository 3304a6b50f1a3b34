#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace services::social {

/// The words of the log-in screen; the game hands in its translations. "[[name]]" in
/// `continueAs` is the profile's player name.
struct LoginScreenTexts {
    /// Question without a player name. Default "Log in with the account of this device?".
    std::string question = "Log in with the account of this device?";
    /// Question with the player name. Default "Continue as [[name]]?".
    std::string continueAs = "Continue as [[name]]?";
    /// What the game receives. Default "The game will receive your name and your friend list.".
    std::string permissions = "The game will receive your name and your friend list.";
    /// Accept button. Default "Continue".
    std::string accept = "Continue";
    /// Cancel button. Default "Not now".
    std::string cancel = "Not now";
    /// Question of a first log-in, above the name field. Default "Which name should your
    /// friends see?".
    std::string askName = "Which name should your friends see?";
};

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
    /// The name field of a first log-in (its text is the label "Card/LoginNameField/Text").
    static constexpr const char* kNameFieldName = "LoginNameField";
    /// Characters the name field holds at most.
    static constexpr std::size_t kMaxNameLength = 24;

    /// Builds the screen with `texts`; `playerName` is shown on the card (empty: the neutral
    /// question). With `askName` the card asks for a name instead: a field holding `playerName`
    /// at first takes the keyboard (typed text appends, Backspace takes the last character
    /// off). `onAccept` gets the field's text (empty without a field) and `onCancel` runs when
    /// their buttons are clicked. Returns the root.
    static engine::SceneObject* Build(engine::Engine& engine, const std::string& playerName,
                                      bool askName,
                                      std::function<void(const std::string& name)> onAccept,
                                      std::function<void()> onCancel,
                                      const LoginScreenTexts& texts = {});
};

}  // namespace services::social
