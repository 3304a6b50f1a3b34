#pragma once

#include <string>

#include "engine/core/SystemLanguage.h"

namespace engine {

/// Facts about the running app and the platform, and a few platform switches. Process-wide;
/// main thread only. ResetForTests puts every setting back to its default.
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

    /// The device language: the override when one is set, else the locale of LC_ALL, then
    /// LC_MESSAGES, then LANG (the first one set and not empty), else Unknown.
    static SystemLanguage GetSystemLanguage();
    /// Overrides the device language (tests, the --language flag); Unknown is a valid value.
    static void SetSystemLanguage(SystemLanguage language);
    /// Removes the override: the locale decides again.
    static void ClearSystemLanguage();

    /// Frames per second the loop aims at; default -1 (the platform's default, 60 here).
    static int TargetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    /// Screen sleep timeout in seconds; NeverSleep (-1) keeps the screen on, SystemSetting (-2)
    /// follows the system; default SystemSetting.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static int SleepTimeout() { return sleepTimeout_; }
    static void SetSleepTimeout(int timeout) { sleepTimeout_ = timeout; }
    /// Whether more than the first pointer is delivered; default true.
    static bool MultiTouchEnabled() { return multiTouch_; }
    static void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

    /// Opens a web or mail address with the desktop's handler (`xdg-open`, started with an
    /// argument list, no shell). The address is recorded first; an empty one, or one starting
    /// with '-', is refused (warning). Nothing is launched while launching is switched off.
    static void OpenURL(const std::string& url);
    /// The last address given to OpenURL (refused ones included); empty when none.
    static const std::string& LastOpenedURL() { return lastUrl_; }
    /// Number of OpenURL calls since the last reset.
    static int OpenURLCount() { return openCount_; }
    /// Switches launching of the handler on or off; default on (tests switch it off).
    static void SetURLLaunching(bool enabled) { launchUrls_ = enabled; }
    static bool URLLaunching() { return launchUrls_; }

    /// Asks the loop to end; it reads QuitRequested after each frame.
    static void Quit() { quitRequested_ = true; }
    static bool QuitRequested() { return quitRequested_; }

    /// The player's data folder: the one set, else $XDG_DATA_HOME/tumblix, else
    /// $HOME/.local/share/tumblix, else tumblix-data in the working folder. Not created here.
    static std::string DataDir();
    /// Sets the data folder (--data-dir); empty restores the default.
    static void SetDataDir(std::string dir) { dataDir_ = std::move(dir); }

    /// Restores every setting to its default, clears the quit request and the URL record,
    /// removes the language override and switches URL launching off.
    static void ResetForTests();

  private:
    static inline int targetFrameRate_ = -1;
    static inline int sleepTimeout_ = SystemSetting;
    static inline bool multiTouch_ = true;
    static inline bool launchUrls_ = true;
    static inline bool quitRequested_ = false;
    static inline std::string lastUrl_;
    static inline int openCount_ = 0;
    static inline std::string dataDir_;
    static inline bool languageOverridden_ = false;
    static inline SystemLanguage languageOverride_ = SystemLanguage::Unknown;
};

}  // namespace engine
