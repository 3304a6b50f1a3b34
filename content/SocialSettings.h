#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "content/SettingsRows.h"
#include "services/eventlog/JsonLineLog.h"
#include "services/share/LocalShareSheet.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace tumblix {

struct ServiceSettings;

/// The social pieces: the managers of the social subsystem in the loading scene, the local
/// social network and share sheet, the five rows of the settings pop-up (FacebookLoginButton,
/// FacebookShareButton, ShareButton, LikeButton, AchievementsButton), the achievements pop-up
/// they open and the floating "copied" message.
class SocialSettings {
  public:
    static constexpr const char* kCopiedMessageName = "ShareCopiedMessage";
    /// The message that the share text could not be copied.
    static constexpr const char* kFailedMessageName = "ShareFailedMessage";
    /// Root names of the messages after a failed log-in and after a post was shared.
    static constexpr const char* kLoginFailedMessageName = "LoginFailedMessage";
    static constexpr const char* kSharedMessageName = "SharedMessage";
    /// Canvas order of the message: over everything of the game.
    static constexpr int kMessageSortingOrder = 1200;

    /// Adds the social subsystem's managers to the loading scene: the identity service and the
    /// platform games service (starting by themselves), the achievements (with the counting
    /// helper) and the social-network manager, switched off until the start-up's step.
    static void AddManagers(engine::Engine& engine);
    /// Installs the local social network and share sheet on `engine`; their records go to
    /// `dataDir` and `trace` (may be empty). `scripted`: addresses are logged, not opened.
    /// `deliver` hands the share text on (empty: the clipboard; the web page's share sheet).
    static void InstallLocalServices(engine::Engine& engine, const std::filesystem::path& dataDir,
                                     const ServiceSettings& settings, bool scripted,
                                     services::eventlog::TraceHook trace,
                                     services::share::LocalShareSheet::Deliver deliver = {});
    /// Adds the five buttons as rows (one under the other, top first) under `parent`, as wide
    /// as `rows` says (800 reference pixels by default); returns the height they take
    /// (RowsHeight(rows)).
    static float AddRows(engine::Engine& engine, engine::SceneObject* parent,
                         const SettingsRows& rows = {});
    /// The height, reference pixels, that AddRows takes.
    static float RowsHeight(const SettingsRows& rows = {});
    /// Opens the achievements pop-up (the pop-up manager can take this over).
    static engine::SceneObject* OpenAchievements(engine::Engine& engine);
    /// Shows the floating message that the share text is on the clipboard; it fades and goes.
    static void ShowCopiedMessage(engine::Engine& engine);
    /// Shows the floating message that the share text could not be shared or copied.
    static void ShowShareFailedMessage(engine::Engine& engine);
    /// A floating message named `name` with the text of `key`; it fades and goes.
    static void ShowMessage(engine::Engine& engine, const char* name, std::string_view key);
};

}  // namespace tumblix
