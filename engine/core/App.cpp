/*
 * Answers questions about the running app and passes its switches to the current engine. Getters
 * read a copy of the engine's AppState through State, while setters go through Change, which does
 * nothing without an engine. Language and data folder come from the engine's description first and
 * from environment variables after that. OpenURL records the address, checks it, and hands it to
 * the LaunchHandler built for the platform.
 */
#include "engine/core/App.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#ifndef TUMBLIX_VERSION
// Used only when the build does not define the version itself.
#define TUMBLIX_VERSION "0.0.0"
#endif
#ifndef TUMBLIX_APP_ID
#define TUMBLIX_APP_ID "com.tumblix.game"
#endif

extern char** environ;

namespace engine {
namespace {

std::string Env(const char* name) {
    // An unset variable and an empty one both come back as an empty string, so callers need a
    // single test.
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

#if defined(__EMSCRIPTEN__)
// The web page opens web and mail addresses in a new tab that gets no handle on the game; any
// other scheme (javascript:, data:, file:) is refused. The web build links the function from
// engine/backend/web/WebPlatform.js.
extern "C" int tw_open_url(const char* url);

void LaunchHandler(const std::string& url) {
    // A zero result means the page refused the address.
    if (!tw_open_url(url.c_str()))
        Log::Warning("App :: OpenURL :: the page opens only web and mail addresses, not '" + url +
                     "'");
}
#else
// Starts the desktop's URL handler with an argument list (no shell) and reaps it when done.
void LaunchHandler(const std::string& url) {
    // argv needs writable char pointers, so the program name and address are held in local strings
    // that outlive the spawn call.
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // Searches PATH for the program and passes on this process's environment. Failure comes back
    // as the return value, not through errno, hence strerror(rc).
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Warning("App :: OpenURL :: could not start xdg-open: " +
                     std::string(std::strerror(rc)));
        return;
    }
    // A finished child stays a zombie until it is waited for. The wait runs on a detached thread
    // so the caller is not held up, and it is repeated when a signal interrupts it.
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
    if (const Engine* engine = Engine::Current(); engine && engine->desc().app.language)
        return *engine->desc().app.language;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value = Env(name);
        // The first variable with a value decides, whatever language it maps to; later ones are
        // not consulted.
        if (!value.empty()) return SystemLanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

namespace {

// The current engine's switches; a default set (not kept) while no engine lives.
AppState State() {
    // The result is a copy, so writing to it would not reach the engine; setters use Change
    // instead.
    Engine* engine = Engine::Current();
    return engine ? engine->app() : AppState{};
}

template <class F>
void Change(F change) {
    if (Engine* engine = Engine::Current()) change(engine->app());
}

}  // namespace

int App::TargetFrameRate() {
    return State().targetFrameRate;
}
void App::SetTargetFrameRate(int fps) {
    Change([&](AppState& s) { s.targetFrameRate = fps; });
}
int App::SleepTimeout() {
    return State().sleepTimeout;
}
void App::SetSleepTimeout(int timeout) {
    Change([&](AppState& s) { s.sleepTimeout = timeout; });
}
bool App::MultiTouchEnabled() {
    return State().multiTouch;
}
void App::SetMultiTouchEnabled(bool enabled) {
    Change([&](AppState& s) { s.multiTouch = enabled; });
}
void App::Quit() {
    // Only sets a flag; nothing is stopped here.
    Change([](AppState& s) { s.quitRequested = true; });
}
bool App::QuitRequested() {
    return State().quitRequested;
}
std::string App::LastOpenedURL() {
    return State().lastUrl;
}
int App::OpenURLCount() {
    return State().openCount;
}
bool App::URLLaunching() {
    const Engine* engine = Engine::Current();
    return engine ? engine->desc().app.openUrls : true;
}

bool App::URLSchemeAllowed(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(url.substr(0, colon));
    // tolower is undefined for negative values other than EOF, which a plain char may hold, hence
    // the cast to unsigned char.
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* allowed : {"http", "https", "market", "mailto"})
        if (scheme == allowed) return true;
    return false;
}

void App::OpenURL(const std::string& url) {
    // Recorded ahead of the checks, so refused addresses count too.
    Change([&](AppState& s) {
        s.lastUrl = url;
        ++s.openCount;
    });
    // xdg-open could take an argument with a leading '-' for an option.
    if (url.empty() || url.front() == '-' || !App::URLSchemeAllowed(url)) {
        Log::Warning("App :: OpenURL :: refused the address '" + url +
                     "' (only http, https, market and mailto addresses are opened)");
        return;
    }
    if (URLLaunching()) LaunchHandler(url);
}

std::string App::DataDir() {
    if (const Engine* engine = Engine::Current(); engine && !engine->desc().app.dataDir.empty())
        return engine->desc().app.dataDir;
    std::string xdg = Env("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored and the search moves on to HOME: "data" is skipped,
    // "/data" gives "/data/tumblix".
    if (!xdg.empty() && xdg.front() == '/') return xdg + "/tumblix";
    std::string home = Env("HOME");
    if (!home.empty()) return home + "/.local/share/tumblix";
    return "tumblix-data";
}

}  // namespace engine
