// The tumblix executable: flags, the backend (SDL window or headless), the data folder, the
// preferences store, scripts and traces, then the run loop on the first scene.

#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/GameContent.h"
#include "content/LoadingScene.h"
#include "content/NoLevelScreen.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/Script.h"
#include "engine/automation/ScriptHooks.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/Trace.h"
#include "engine/backend/RunLoop.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/backend/sdl/OffscreenRenderer.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/SystemLanguage.h"
#include "engine/core/Time.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsError.h"
#include "engine/prefs/SqlitePrefs.h"
#include "engine/resources/Resources.h"
#include "game/analytics/AnalyticsServices.h"
#include "game/core/InitializeGame.h"
#include "game/core/ServiceSettings.h"
#include "services/ads/AdService.h"
#include "services/ads/LocalAdService.h"

namespace {

struct Options {
    bool headless = false;
    std::string script;
    std::string trace;
    std::string dataDir;
    std::string resources;
    std::string language;
    std::optional<int> seed;
    std::string screenshot;
    long frames = -1;
    int width = 540;
    int height = 960;
    std::string scene;
    std::optional<float> loadingDuration;
    std::string exitAfterScene;
};

// Name of the preferences database and of the log file inside the data folder.
constexpr const char* kPrefsFile = "prefs.sqlite";
constexpr const char* kLogFile = "tumblix.log";

int Fail(const std::string& message, int status = 1) {
    std::fprintf(stderr, "tumblix: %s\n", message.c_str());
    return status;
}

// The closing dump of the trace: one line per stored key with its value.
// One line per key the store holds ("value", as the next start reads it) or holds in memory
// only: "pending" carries a value not saved yet (null: deleted but not saved).
void TracePrefs() {
    const auto saved = engine::Prefs::Saved();
    std::map<std::string, bool, std::less<>> keys;
    for (const auto& [key, value] : saved) keys.emplace(key, true);
    for (const std::string& key : engine::Prefs::Keys()) keys.emplace(key, true);
    for (const auto& [key, unused] : keys) {
        nlohmann::ordered_json line;
        line["type"] = "prefs";
        line["key"] = key;
        const auto stored = saved.find(key);
        if (stored != saved.end())
            std::visit([&](const auto& v) { line["value"] = v; }, stored->second);
        const auto current = engine::Prefs::Get(key);
        if (!current)
            line["pending"] = nullptr;
        else if (stored == saved.end() || !(stored->second == *current))
            std::visit([&](const auto& v) { line["pending"] = v; }, *current);
        else
            line.erase("pending");
        if (stored == saved.end() && !current) continue;
        engine::Trace::AppendRaw(line);
    }
}

int Run(const Options& opt) {
    // The data folder: the log file and the preferences store live there.
    if (!opt.dataDir.empty()) engine::App::SetDataDir(opt.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(engine::App::DataDir(), ec);
    if (ec) {
        return Fail("cannot create the data folder " + engine::App::DataDir() + ": " +
                    ec.message());
    }
    engine::Log::AddStderrSink();
    std::string logPath = (std::filesystem::path(engine::App::DataDir()) / kLogFile).string();
    if (engine::Log::AddFileSink(logPath) < 0) {
        engine::Log::Warning("log file " + logPath + " cannot be opened; logging to stderr only");
    }

    // The script is read before anything opens, so a bad line costs nothing.
    std::optional<engine::Script> script;
    if (!opt.script.empty()) {
        std::string error;
        script = engine::Script::Load(opt.script, error);
        if (!script) return Fail(error, 2);
    }

    if (!opt.language.empty()) {
        auto language = engine::ParseSystemLanguage(opt.language);
        if (!language) return Fail("unknown language '" + opt.language + "' (--language)", 2);
        engine::App::SetSystemLanguage(*language);
    }
    if (opt.seed) engine::Random::InitState(*opt.seed);
    // The start-up seeds the generator again, from the clock unless a seed was given.
    tumblix::InitializeGame::SetFixedSeed(opt.seed);
    if (opt.loadingDuration) tumblix::LoadingScene::SetLoadingDuration(*opt.loadingDuration);
    if (!opt.resources.empty()) engine::Resources::SetRoot(opt.resources);
    if (!engine::Resources::Root()) {
        return Fail("no resources folder found (give one with --resources DIR)");
    }

    engine::Engine engine;
    if (!opt.trace.empty()) {
        std::string error;
        if (!engine::Trace::Open(
                opt.trace, [] { return engine::Time::unscaledTimeAsDouble(); }, error)) {
            return Fail(error);
        }
    }
    int traceSink = engine::Log::AddSink([](const engine::LogLine& line) {
        engine::Trace::LogLine(engine::LogLevelName(line.level), line.text);
    });
    // The store opens after the trace, so what it finds at open (a broken store moved aside,
    // values kept under ".corrupt") reaches the trace as well as the log.
    std::filesystem::path prefsPath = std::filesystem::path(engine::App::DataDir()) / kPrefsFile;
    try {
        engine::Prefs::Use(std::make_unique<engine::SqlitePrefs>(prefsPath));
    } catch (const engine::PrefsError& e) {
        if (e.inUse()) {
            const int status = Fail(e.what());
            engine::Log::RemoveSink(traceSink);
            engine::Trace::Close();
            return status;
        }
        // Any other store that cannot be opened for writing (a read-only folder, a full disk):
        // play from what it holds, in memory, and tell the player nothing is saved.
        engine::Log::Error(std::string(e.what()) + "; playing without saving");
        auto memory = std::make_unique<engine::MemoryPrefs>(
            "Progress cannot be saved: the data folder cannot be written.");
        for (auto& [key, value] : engine::SqlitePrefs::ReadOnly(prefsPath))
            memory->Set(key, std::move(value));
        engine::Prefs::Use(std::move(memory));
    }
    int sceneListener = engine::Scenes::AddLoadedListener(
        [](const std::string& name) { engine::Trace::Scene(name); });

    // The local analytics back ends write to the data folder and to the trace; the house-ad
    // service shows its ads in the window (a script, or a headless run, answers them).
    const tumblix::ServiceSettings serviceSettings = tumblix::ServiceSettings::Load();
    tumblix::AnalyticsServices::InstallLocal(engine::App::DataDir(), serviceSettings,
                                             &engine::Trace::Analytics);
    auto houseAds =
        std::make_shared<services::ads::LocalAdService>(engine, serviceSettings.houseAds);
    houseAds->SetAnsweredByScript(opt.headless || script.has_value());
    services::ads::AdService::Install(engine, houseAds);
    engine::ScriptHooks::SetAdAnswer(
        [houseAds](std::string_view answer) { return houseAds->Answer(answer); });

    // The backend.
    std::unique_ptr<engine::Platform> platform;
    std::unique_ptr<engine::sdl::OffscreenRenderer> offscreen;
    if (opt.headless) {
        auto headless = std::make_unique<engine::HeadlessPlatform>(
            engine::HeadlessSettings{.width = opt.width, .height = opt.height});
        // Screenshots without a display: fonts are opened at the first one.
        headless->SetScreenshotWriter([&offscreen](engine::Engine& e, int w, int h,
                                                   const std::string& path, std::string& error) {
            if (!offscreen) offscreen = engine::sdl::OffscreenRenderer::Open(error);
            return offscreen && offscreen->Screenshot(e, w, h, path, error);
        });
        platform = std::move(headless);
    } else {
        std::string error;
        auto window = engine::sdl::SdlPlatform::Open(
            engine::sdl::WindowSettings{.width = opt.width, .height = opt.height}, error);
        if (!window) return Fail(error);
        platform = std::move(window);
        auto audio = engine::sdl::SdlAudioBackend::Open(error);
        if (audio) {
            engine::AudioSystem::Of(engine).SetBackend(std::move(audio));
        } else {
            engine::Log::Warning(error + "; sounds play silently");
        }
    }

    tumblix::GameContent::RegisterScenes();
    std::string first = opt.scene.empty() ? tumblix::GameContent::FirstScene() : opt.scene;
    if (!engine::Scenes::Exists(first)) return Fail("no scene named '" + first + "' (--scene)", 2);

    engine::RunSettings settings;
    settings.fixedStep = opt.headless || script.has_value() || !opt.screenshot.empty();
    settings.frames = opt.frames;
    settings.screenshotPath = opt.screenshot;
    engine::RunLoop loop(engine, *platform, settings);
    std::optional<engine::ScriptRunner> runner;
    if (script) {
        runner.emplace(std::move(*script), engine);
        loop.SetScript(&*runner);
    }
    // --exit-after-scene: report the first frame of that scene on stdout, then quit.
    std::int64_t exitSceneLoadedFrame = -1;
    int exitSceneListener = engine::Scenes::AddLoadedListener([&](const std::string& name) {
        if (name == opt.exitAfterScene && exitSceneLoadedFrame < 0)
            exitSceneLoadedFrame = engine::Time::frameCount();
    });
    int exitSceneHook = engine.AddPhaseHook(engine::FramePhase::Render, [&] {
        if (exitSceneLoadedFrame < 0 || engine::Time::frameCount() <= exitSceneLoadedFrame) return;
        exitSceneLoadedFrame = INT64_MAX;  // once
        std::printf("first frame of %s\n", opt.exitAfterScene.c_str());
        std::fflush(stdout);
        engine::App::Quit();
    });
    engine::Scenes::LoadNow(first);
    int status = loop.Run();
    engine.RemovePhaseHook(exitSceneHook);
    engine::Scenes::RemoveLoadedListener(exitSceneListener);
    engine::ScriptHooks::SetAdAnswer({});

    if (!engine::Prefs::Save()) status = 1;
    // No playable level: a window shows the game's error screen; a headless run fails.
    if (opt.headless && status == 0 && tumblix::NoLevelScreen::Needed()) {
        engine::Log::Error("the level file holds no playable level; the run fails");
        status = 1;
    }
    TracePrefs();
    tumblix::AnalyticsServices::Uninstall();
    engine::Scenes::RemoveLoadedListener(sceneListener);
    engine::Log::RemoveSink(traceSink);
    engine::Trace::Close();
    engine.Shutdown();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    CLI::App cli{"Tumblix, a ball-sort puzzle game"};
    cli.add_flag("--headless", opt.headless, "Run without a window on the virtual clock");
    cli.add_option("--script", opt.script, "Drive the run with the timed input lines of FILE")
        ->type_name("FILE");
    cli.add_option("--trace", opt.trace, "Write a JSON-lines trace of the run to FILE")
        ->type_name("FILE");
    cli.add_option("--data-dir", opt.dataDir, "Player data folder (default $XDG_DATA_HOME/tumblix)")
        ->type_name("DIR");
    cli.add_option("--resources", opt.resources,
                   "Resources folder (default: found beside the "
                   "program or under the install prefix)")
        ->type_name("DIR");
    cli.add_option("--language", opt.language, "Device language, e.g. English or French")
        ->type_name("NAME");
    cli.add_option("--seed", opt.seed, "Seed of the engine's random generator")->type_name("N");
    cli.add_option("--screenshot", opt.screenshot, "Write a PNG of frame N (--frames) and exit")
        ->type_name("FILE");
    cli.add_option("--frames", opt.frames, "Stop after N frames")
        ->type_name("N")
        ->check(CLI::PositiveNumber);
    cli.add_option("--width", opt.width, "Window width in points (default 540)")
        ->check(CLI::Range(64, 8192));
    cli.add_option("--height", opt.height, "Window height in points (default 960)")
        ->check(CLI::Range(64, 8192));
    cli.add_option("--scene", opt.scene, "Open this scene first instead of the default one")
        ->type_name("NAME");
    cli.add_option("--loading-duration", opt.loadingDuration,
                   "Seconds the loading bar takes to fill (default 2)")
        ->type_name("SECONDS")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--exit-after-scene", opt.exitAfterScene,
                   "Print a line at the first frame of scene NAME, then quit")
        ->type_name("NAME");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (!opt.screenshot.empty() && opt.frames < 0) {
        return Fail("--screenshot needs --frames N (the frame to capture)", 2);
    }
    return Run(opt);
}
