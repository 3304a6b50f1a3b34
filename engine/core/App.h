#pragma once

#include <string>
#include <string_view>

#include "engine/core/SystemLanguage.h"

namespace engine {

/// Facts about the running app and the platform, and a few platform switches. The facts come
/// from the current engine's description (EngineDesc::app), the switches live in its AppState;
/// with no engine the getters give the defaults and the switches do nothing. Main thread only.
class App {
  public:
    /// The app version from the build, e.g. "0.1.0".
    static std::string Version();
    /// The application identifier from the build, e.g. "com.tumblix.game".
    static std::string Identifier();
    /// The store that installed the app; empty on desktop.
    static std::string InstallerPackageName();
    /// The platform name: "Linux".
    static std::string Platform();
    /// True on a phone platform; false here.
    static bool IsMobilePlatform() { return false; }

    /// The device language: the description's when it names one, else the locale of LC_ALL,
    /// then LC_MESSAGES, then LANG (the first one set and not empty), else Unknown.
    static SystemLanguage GetSystemLanguage();

    /// Frames per second the loop aims at; default -1 (the platform's default, 60 here).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    /// Screen sleep timeout in seconds; NeverSleep (-1) keeps the screen on, SystemSetting (-2)
    /// follows the system; default SystemSetting.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static int SleepTimeout();
    static void SetSleepTimeout(int timeout);
    /// Whether more than the first pointer is delivered; default true.
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    /// Opens a web or mail address with the desktop's handler (`xdg-open`, started with an
    /// argument list, no shell). The address is recorded first; an empty one, one starting
    /// with '-', or one whose scheme URLSchemeAllowed refuses is refused (warning). Nothing is
    /// launched while the description's `app.openUrls` is off.
    static void OpenURL(const std::string& url);
    /// True when `url` starts with a scheme the game opens: "http:", "https:", the store's
    /// "market:" or "mailto:" (any letter case). Addresses come from the settings file, so a
    /// "file:" or "javascript:" one must never reach the desktop's handler.
    static bool URLSchemeAllowed(std::string_view url);
    /// The last address given to OpenURL (refused ones included); empty when none.
    static std::string LastOpenedURL();
    /// Number of OpenURL calls in this engine's run.
    static int OpenURLCount();
    /// Whether OpenURL launches the handler (the description's `app.openUrls`).
    static bool URLLaunching();

    /// Asks the loop to end; it reads QuitRequested after each frame.
    static void Quit();
    static bool QuitRequested();

    /// The player's data folder: the description's `app.dataDir`, else $XDG_DATA_HOME/tumblix,
    /// else $HOME/.local/share/tumblix, else tumblix-data in the working folder. Not created
    /// here.
    static std::string DataDir();
};

}  // namespace engine
