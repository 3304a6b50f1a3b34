#include "engine/core/App.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

#ifndef TUMBLIX_VERSION
#define TUMBLIX_VERSION "0.0.0"
#endif
#ifndef TUMBLIX_APP_ID
#define TUMBLIX_APP_ID "com.tumblix.game"
#endif

extern char** environ;

namespace engine {
namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

#if defined(__EMSCRIPTEN__)
// The web page opens web and mail addresses in a new tab that gets no handle on the game; any
// other scheme (javascript:, data:, file:) is refused. The web build links the function from
// engine/backend/web/WebPlatform.js.
extern "C" int tw_open_url(const char* url);

void LaunchHandler(const std::string& url) {
    if (!tw_open_url(url.c_str()))
        Log::Warning("App :: OpenURL :: the page opens only web and mail addresses, not '" + url +
                     "'");
}
#else
// Starts the desktop's URL handler with an argument list (no shell) and reaps it when done.
void LaunchHandler(const std::string& url) {
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Warning("App :: OpenURL :: could not start xdg-open: " +
                     std::string(std::strerror(rc)));
        return;
    }
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

#endif

}  // namespace

std::string App::Version() {
    return TUMBLIX_VERSION;
}
std::string App::Identifier() {
    return TUMBLIX_APP_ID;
}
std::string App::InstallerPackageName() {
    return {};
}
std::string App::Platform() {
#if defined(__EMSCRIPTEN__)
    return "WebGLPlayer";  // the web page build
#else
    return "Linux";
#endif
}

SystemLanguage App::GetSystemLanguage() {
    if (languageOverridden_) return languageOverride_;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value = Env(name);
        if (!value.empty()) return SystemLanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

void App::SetSystemLanguage(SystemLanguage language) {
    languageOverridden_ = true;
    languageOverride_ = language;
}

void App::ClearSystemLanguage() {
    languageOverridden_ = false;
}

void App::OpenURL(const std::string& url) {
    lastUrl_ = url;
    ++openCount_;
    if (url.empty() || url.front() == '-') {
        Log::Warning("App :: OpenURL :: refused the address '" + url + "'");
        return;
    }
    if (launchUrls_) LaunchHandler(url);
}

std::string App::DataDir() {
    if (!dataDir_.empty()) return dataDir_;
    std::string xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return xdg + "/tumblix";
    std::string home = Env("HOME");
    if (!home.empty()) return home + "/.local/share/tumblix";
    return "tumblix-data";
}

void App::ResetForTests() {
    targetFrameRate_ = -1;
    sleepTimeout_ = SystemSetting;
    multiTouch_ = true;
    launchUrls_ = false;
    quitRequested_ = false;
    lastUrl_.clear();
    openCount_ = 0;
    dataDir_.clear();
    languageOverridden_ = false;
    languageOverride_ = SystemLanguage::Unknown;
}

}  // namespace engine
