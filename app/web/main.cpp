// The tumblix web page: the page's settings (address parameters), the preferences store in the
// browser's IndexedDB (read by the page before this program starts), scripts and traces for
// automation, then the run loop driven by the browser's animation frames on the first scene.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/web/BrowserReachability.h"
#include "content/GameContent.h"
#include "content/LoadingScene.h"
#include "content/SocialSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/Script.h"
#include "engine/automation/ScriptHooks.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/Trace.h"
#include "engine/backend/RunLoop.h"
#include "engine/backend/web/WebAudioBackend.h"
#include "engine/backend/web/WebBridge.h"
#include "engine/backend/web/WebPlatform.h"
#include "engine/backend/web/WebStorePrefs.h"
#include "engine/backend/web/WebTraceTail.h"
#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/SystemLanguage.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Camera.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Viewport.h"
#include "game/analytics/AnalyticsServices.h"
#include "game/core/GameRunDesc.h"
#include "game/core/ServiceSettings.h"
#include "game/daily/DailyCalendar.h"
#include "game/startup/InitializeGame.h"
#include "services/ads/AdService.h"
#include "services/ads/LocalAdService.h"
#include "services/notifications/LocalNotificationService.h"
#include "services/notifications/NotificationService.h"
#include "services/reachability/Reachability.h"
#include "services/share/LocalShareSheet.h"

namespace {

// Where the build packs the resources folder, the data folder in the page's memory, the trace
// file that is handed to the page line by line.
constexpr const char* kResourcesRoot = "/resources";
constexpr const char* kDataDir = "/data";
constexpr const char* kTracePath = "/data/trace.jsonl";
// The scene whose first drawn frame the page marks as "firstBoardFrame".
constexpr const char* kBoardScene = "GameScene";

// What the page was opened with, read from its address: ?script=LINES (URL-encoded),
// &seed=N, &language=NAME, &loading=SECONDS, &scene=NAME, &date=YYYY-MM-DD.
struct PageConfig {
    std::optional<std::string> script;
    std::optional<int> seed;
    std::optional<std::string> date;
    std::string language;
    std::optional<float> loadingDuration;
    std::string scene;
};

std::string QueryParam(const char* name) {
    char* value = tw_query_param(name);
    if (value == nullptr) return {};
    std::string text(value);
    std::free(value);
    return text;
}

// The page's whole configuration, filled in this one place and applied by Configure.
bool ReadPageConfig(PageConfig& config, std::string& error) {
    if (char* text = tw_query_param("script")) {
        config.script = text;
        std::free(text);
    }
    if (std::string seed = QueryParam("seed"); !seed.empty()) {
        char* end = nullptr;
        long value = std::strtol(seed.c_str(), &end, 10);
        if (*end != '\0' || value < INT32_MIN || value > INT32_MAX) {
            error = "address parameter seed: '" + seed + "' is not a whole number";
            return false;
        }
        config.seed = static_cast<int>(value);
    }
    config.language = QueryParam("language");
    if (std::string loading = QueryParam("loading"); !loading.empty()) {
        char* end = nullptr;
        float value = std::strtof(loading.c_str(), &end);
        if (*end != '\0' || !(value >= 0.0f)) {
            error = "address parameter loading: '" + loading + "' is not a number of seconds";
            return false;
        }
        config.loadingDuration = value;
    }
    config.scene = QueryParam("scene");
    if (std::string date = QueryParam("date"); !date.empty()) {
        if (!tumblix::DailyCalendar::Parse(date)) {
            error = "address parameter date: '" + date + "' is not a date YYYY-MM-DD";
            return false;
        }
        config.date = date;
    }
    return true;
}

// The page's configuration -> the engine description: data folder, resources, language, seed,
// the store in IndexedDB and the trace file.
bool Describe(const PageConfig& config, engine::EngineDesc& desc, std::string& error) {
    desc.app.dataDir = kDataDir;
    std::error_code ec;
    std::filesystem::create_directories(kDataDir, ec);
    desc.resourcesRoot = kResourcesRoot;
    if (!config.language.empty()) {
        auto language = engine::ParseSystemLanguage(config.language);
        if (!language) {
            error = "unknown language '" + config.language + "' (address parameter language)";
            return false;
        }
        desc.app.language = *language;
    } else {
        // The device language from the browser's own setting ("fr-FR" reads as a locale).
        char* tag = tw_language();
        std::string locale = tag;
        std::free(tag);
        if (!locale.empty()) desc.app.language = engine::SystemLanguageFromLocale(locale);
    }
    // A scripted page logs addresses (the store page) instead of opening them.
    desc.app.openUrls = !config.script.has_value();
    desc.randomSeed = config.seed.value_or(0);
    // The level progress in the store never goes down, whatever a save holds.
    desc.prefs = std::make_unique<engine::web::WebStorePrefs>(
        std::vector<engine::web::WebStorePrefs::Guard>{{"LevelData", "currentLevel"}});
    desc.trace = engine::Trace::FileSink(kTracePath, error);
    if (!desc.trace) return false;
    return true;
}

// Everything a running page holds; lives until the run ends.
struct WebRun {
    explicit WebRun(engine::EngineDesc desc) : engine(std::move(desc)) {}
    engine::Engine engine;
    std::unique_ptr<engine::web::WebPlatform> platform;
    std::unique_ptr<engine::RunLoop> loop;
    std::optional<engine::ScriptRunner> runner;
    engine::web::WebTraceTail traceTail{kTracePath};
    std::shared_ptr<services::ads::LocalAdService> houseAds;
    std::shared_ptr<tumblix::web::BrowserReachability> reachability;
    std::string scene;
    bool boardMarked = false;
    bool wake = true;
    double idleUntil = 0;
    int sceneListener = -1;
    int logSink = -1;
    int consoleSink = -1;
    bool ended = false;
};

WebRun* gRun = nullptr;  // the page runs one game; the browser's callbacks reach it here

// Shares on their way to the browser (its share sheet or clipboard answers later), by id.
std::map<int, std::function<void(services::share::LocalShareSheet::Delivery)>> gShares;
int gNextShare = 1;

void BrowserShare(const std::string& text, const std::string& title,
                  std::function<void(services::share::LocalShareSheet::Delivery)> done) {
    const int id = gNextShare++;
    gShares.emplace(id, std::move(done));
    tw_share(id, text.c_str(), title.c_str());
}

void Finish(WebRun& run) {
    run.ended = true;
    emscripten_cancel_main_loop();
    int status = run.loop->status();
    if (!engine::Prefs::Save()) status = 1;
    engine::Trace::DumpPrefs();
    tumblix::AnalyticsServices::Uninstall(run.engine);
    engine::Scenes::RemoveLoadedListener(run.sceneListener);
    engine::Log::RemoveSink(run.logSink);
    run.traceTail.Pump();
    tw_done(status);
}

// One animation frame: a loop step unless the game is idle (nothing moves, nothing came in and
// no routine is due), then the trace lines and the frame's figures to the page.
void Frame(bool forced) {
    WebRun& run = *gRun;
    if (run.ended) return;
    double start = emscripten_get_now();
    if (!forced && !run.wake && start < run.idleUntil) return;
    run.wake = false;
    run.reachability->Poll();
    bool more = run.loop->Step();
    run.traceTail.Pump();
    double ms = emscripten_get_now() - start;
    bool drew = run.platform->FrameChanged();
    tw_frame(ms, drew ? 1 : 0, run.scene.c_str());
    if (drew && !run.boardMarked && run.scene == kBoardScene) {
        run.boardMarked = true;
        tw_mark("firstBoardFrame");
    }
    double timeout = 0;
    run.idleUntil = !run.wake && run.loop->ShouldIdle(timeout) ? start + timeout * 1000.0 : 0;
    if (!more) Finish(run);
}

void ShowFailure(const std::string& message) {
    engine::Log::Error(message);
    tw_fail(message.c_str());
    tw_done(2);
}

}  // namespace

extern "C" {

// WebShare.js: the browser answered share `id` (outcome: a LocalShareSheet::Delivery).
EMSCRIPTEN_KEEPALIVE void tumblix_share_done(int id, int outcome) {
    auto it = gShares.find(id);
    if (it == gShares.end()) return;
    auto done = std::move(it->second);
    gShares.erase(it);
    if (gRun && !gRun->ended && done) {
        done(static_cast<services::share::LocalShareSheet::Delivery>(outcome));
        gRun->wake = true;  // a still page shows the answer's message in its next frame
    }
}

// New input arrived: the next animation frame runs even while the game is idle.
EMSCRIPTEN_KEEPALIVE void tumblix_wake() {
    if (gRun) gRun->wake = true;
}

// Runs one frame at once (the page is being hidden and gets no more animation frames, so the
// game's pause, and its save, must happen now).
EMSCRIPTEN_KEEPALIVE void tumblix_step_now() {
    if (gRun && !gRun->ended) Frame(true);
}

// The game goes to another tab: it pauses (and saves, as when the page is hidden), then stops
// for good; the page shows its notice and lets go of the store once the writes have ended.
EMSCRIPTEN_KEEPALIVE void tumblix_hand_over() {
    if (!gRun || gRun->ended) return;
    Frame(true);
    gRun->ended = true;
    emscripten_cancel_main_loop();
}

// The screen point of the topmost active object named `name`, as JSON {"x":..,"y":..} in CSS
// pixels from the canvas's top-left corner, or "null" (for tests that touch the board).
EMSCRIPTEN_KEEPALIVE const char* tumblix_object_point(const char* name) {
    static std::string result;
    result = "null";
    if (!gRun || gRun->ended) return result.c_str();
    engine::SceneObject* object = engine::ScriptRunner::FindTopmost(gRun->engine, name);
    if (!object) return result.c_str();
    engine::Vec2 p = engine::ScriptRunner::ScreenPointOf(gRun->engine, *object);
    double dpr = tw_dpr();
    nlohmann::json point;
    point["x"] = p.x / dpr;
    point["y"] = (static_cast<double>(engine::Screen::height()) - p.y) / dpr;
    result = point.dump();
    return result.c_str();
}

// The drawn sizes of the elements on objects named `name`, as JSON [[width, height], ...] in CSS
// pixels, in drawing order; fully transparent ones are left out (for tests that look at what
// the board shows, e.g. that every ball is drawn at its full size).
EMSCRIPTEN_KEEPALIVE const char* tumblix_drawn_sizes(const char* name) {
    static std::string result;
    result = "[]";
    if (!gRun || gRun->ended) return result.c_str();
    std::vector<engine::DrawItem> items;
    engine::DrawList::Collect(gRun->engine, items);
    const double perCss = engine::Camera::MainViewport().Scale() / tw_dpr();
    nlohmann::json sizes = nlohmann::json::array();
    for (const engine::DrawItem& item : items) {
        if (item.color.a <= 0.0f || !item.object || item.object->name() != name) continue;
        sizes.push_back({item.size.x * perCss, item.size.y * perCss});
    }
    result = sizes.dump();
    return result.c_str();
}

// The union of the screen rectangles of everything the current frame draws, as JSON
// {"left":..,"top":..,"right":..,"bottom":..} in CSS pixels from the canvas's top-left corner, or
// "null" when nothing is drawn (for tests of the layout).
EMSCRIPTEN_KEEPALIVE const char* tumblix_draw_bounds() {
    static std::string result;
    result = "null";
    if (!gRun || gRun->ended) return result.c_str();
    std::vector<engine::DrawItem> items;
    engine::DrawList::Collect(gRun->engine, items);
    engine::Viewport vp = engine::Camera::MainViewport();
    vp.windowWidth = static_cast<float>(engine::Screen::width());
    vp.windowHeight = static_cast<float>(engine::Screen::height());
    float left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
    for (const engine::DrawItem& item : items) {
        if (item.color.a <= 0.0f || item.size.x <= 0.0f || item.size.y <= 0.0f) continue;
        const float rad = item.rotation * engine::Mathf::Deg2Rad;
        const float hw = item.size.x / 2, hh = item.size.y / 2;
        for (float sx : {-1.0f, 1.0f}) {
            for (float sy : {-1.0f, 1.0f}) {
                engine::Vec2 corner{
                    item.center.x + sx * hw * std::cos(rad) - sy * hh * std::sin(rad),
                    item.center.y + sx * hw * std::sin(rad) + sy * hh * std::cos(rad)};
                engine::Vec3 p = vp.WorldToScreen(engine::Vec3(corner));
                left = std::min(left, p.x);
                right = std::max(right, p.x);
                bottom = std::min(bottom, p.y);
                top = std::max(top, p.y);
            }
        }
    }
    if (left > right) return result.c_str();
    const double dpr = tw_dpr();
    const double height = static_cast<double>(engine::Screen::height());
    nlohmann::json bounds;
    bounds["left"] = left / dpr;
    bounds["top"] = (height - top) / dpr;
    bounds["right"] = right / dpr;
    bounds["bottom"] = (height - bottom) / dpr;
    result = bounds.dump();
    return result.c_str();
}
}

int main() {
    // Log lines go to the browser console by level (errors as console errors).
    engine::Log::AddSink([](const engine::LogLine& line) {
        std::string text = line.context.empty() ? line.text : line.text + " (" + line.context + ")";
        int level = line.level == engine::LogLevel::Error     ? 2
                    : line.level == engine::LogLevel::Warning ? 1
                                                              : 0;
        tw_log(level, text.c_str());
    });

    tw_mark("main");
    PageConfig config;
    std::string error;
    std::optional<engine::Script> script;
    engine::EngineDesc desc;
    if (!ReadPageConfig(config, error) || !Describe(config, desc, error)) {
        ShowFailure(error);
        return 0;
    }
    if (config.script) {
        script = engine::Script::Parse(*config.script, error);
        if (!script) {
            ShowFailure("address parameter script: " + error);
            return 0;
        }
    }

    gRun = new WebRun(std::move(desc));
    WebRun& run = *gRun;
    tumblix::GameRunDesc::Install(
        run.engine,
        tumblix::GameRunDesc{.loadingDurationSeconds = config.loadingDuration.value_or(-1.0f),
                             .fixedSeed = config.seed,
                             .dailyDate = config.date});
    // Scripts answer the house ads through the ad service the page installs.
    engine::ScriptHooks::SetAdAnswer(run.engine, [](std::string_view answer) {
        auto ads = std::dynamic_pointer_cast<services::ads::LocalAdService>(
            services::ads::AdService::Current());
        return ads && ads->Answer(answer);
    });
    run.logSink = engine::Log::AddSink([](const engine::LogLine& line) {
        engine::Trace::LogLine(engine::LogLevelName(line.level), line.text);
    });
    run.sceneListener = engine::Scenes::AddLoadedListener([](const std::string& name) {
        gRun->scene = name;
        // The screen stays on while a level is on screen.
        tw_wake_lock(name == kBoardScene ? 1 : 0);
        // The new scene's first frame runs at once, whatever the idle test said of the old one.
        gRun->wake = true;
        engine::Trace::Scene(name);
    });

    // The local analytics back ends write to the data folder and the trace; the house ads are
    // drawn by the game, answered by the script when one runs.
    const tumblix::ServiceSettings serviceSettings = tumblix::ServiceSettings::Load();
    tumblix::AnalyticsServices::InstallLocal(run.engine, engine::App::DataDir(), serviceSettings,
                                             &engine::Trace::Analytics);
    run.houseAds =
        std::make_shared<services::ads::LocalAdService>(run.engine, serviceSettings.houseAds);
    run.houseAds->SetAnsweredByScript(script.has_value());
    services::ads::AdService::Install(run.engine, run.houseAds);
    // The reminders are kept in the page's data folder (no desktop notifier in a browser), the
    // social network and share sheet record their calls; scripted pages log addresses.
    services::notifications::NotificationService::Install(
        run.engine, std::make_shared<services::notifications::LocalNotificationService>(
                        run.engine, services::notifications::LocalNotificationSetup{
                                        .file = std::filesystem::path(kDataDir) /
                                                "notifications/scheduled.json",
                                        .notifier = nullptr,
                                        .trace = &engine::Trace::Append,
                                        .clock = {}}));
    // The connection state is the browser's own (its online and offline events).
    run.reachability =
        std::make_shared<tumblix::web::BrowserReachability>([] { return tw_online() != 0; });
    services::reachability::Reachability::Install(run.engine, run.reachability);
    // The share goes to the browser's share sheet, else its clipboard, with the real outcome.
    tumblix::SocialSettings::InstallLocalServices(run.engine, kDataDir, serviceSettings,
                                                  script.has_value(), &engine::Trace::Analytics,
                                                  &BrowserShare);

    run.platform = std::make_unique<engine::web::WebPlatform>();
    engine::AudioSystem::Of(run.engine)
        .SetBackend(std::make_unique<engine::web::WebAudioBackend>());

    tumblix::GameContent::RegisterScenes();
    std::string first = config.scene.empty() ? tumblix::GameContent::FirstScene() : config.scene;
    if (!engine::Scenes::Exists(first)) {
        ShowFailure("no scene named '" + first + "' (address parameter scene)");
        return 0;
    }

    engine::RunSettings settings;
    // A scripted page runs on fixed 1/60 s frames so it repeats exactly, as on the desktop.
    settings.fixedStep = script.has_value();
    run.loop = std::make_unique<engine::RunLoop>(run.engine, *run.platform, settings);
    if (script) {
        run.runner.emplace(std::move(*script), run.engine);
        run.loop->SetScript(&*run.runner);
    }
    tw_expose();
    tw_store_expose();
    engine::Scenes::LoadNow(first);
    emscripten_set_main_loop([] { Frame(false); }, 0, false);
    return 0;
}
