// The tumblix executable: flags -> engine description -> run (the backend, SDL window or
// headless, and the run loop on the first scene).

#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/GameContent.h"
#include "content/LoadingScene.h"
#include "content/NoLevelScreen.h"
#include "content/SocialSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/Script.h"
#include "engine/automation/ScriptHooks.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/Trace.h"
#include "engine/backend/RunLoop.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/backend/sdl/OffscreenRenderer.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/backend/sdl/SdlMessageBox.h"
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
#include "game/core/GameRunDesc.h"
#include "game/core/ServiceSettings.h"
#include "game/daily/DailyCalendar.h"
#include "game/presentation/RecordMode.h"
#include "game/progress/LevelListPrefetch.h"
#include "game/startup/InitializeGame.h"
#include "services/ads/AdService.h"
#include "services/ads/LocalAdService.h"
#include "services/notifications/DbusDesktopNotifier.h"
#include "services/notifications/LocalNotificationService.h"
#include "services/notifications/NotificationService.h"
#include "services/reachability/Reachability.h"
#include "services/reachability/ReachabilityChecker.h"

namespace {

struct Options {
    bool headless = false;
    std::string script;
    std::string trace;
    std::string dataDir;
    std::string resources;
    std::string language;
    std::optional<int> seed;
    std::string date;
    std::string screenshot;
    long frames = -1;
    int width = 540;
    int height = 960;
    std::string scene;
    std::optional<float> loadingDuration;
    std::string exitAfterScene;
    bool recordTouches = false;
};

// Name of the preferences database and of the log file inside the data folder.
constexpr const char* kPrefsFile = "prefs.sqlite";
constexpr const char* kLogFile = "tumblix.log";

int Fail(const std::string& message, int status = 1) {
    std::fprintf(stderr, "tumblix: %s\n", message.c_str());
    return status;
}

// A log sink for as long as the object lives.
class ScopedSink {
  public:
    explicit ScopedSink(int id) : id_(id) {}
    ~ScopedSink() {
        if (id_ >= 0) engine::Log::RemoveSink(id_);
    }
    ScopedSink(const ScopedSink&) = delete;
    ScopedSink& operator=(const ScopedSink&) = delete;
    bool ok() const { return id_ >= 0; }

  private:
    int id_;
};

// The local analytics back ends, for as long as the object lives: they write to the data
// folder and to the trace.
class ScopedAnalytics {
  public:
    ScopedAnalytics(engine::Engine& engine, const std::string& dataDir,
                    const tumblix::ServiceSettings& settings)
        : engine_(engine) {
        tumblix::AnalyticsServices::InstallLocal(engine, dataDir, settings,
                                                 &engine::Trace::Analytics);
    }
    ~ScopedAnalytics() { tumblix::AnalyticsServices::Uninstall(engine_); }
    ScopedAnalytics(const ScopedAnalytics&) = delete;
    ScopedAnalytics& operator=(const ScopedAnalytics&) = delete;

  private:
    engine::Engine& engine_;
};

// The flags, checked and turned into what the run needs.
struct Launch {
    engine::EngineDesc desc;
    tumblix::GameRunDesc game;
    std::optional<engine::Script> script;
    std::optional<ScopedSink> stderrSink, fileSink;
};

// The preferences store in the data folder, opened once the engine and its trace exist, so what
// it finds at open (a broken store moved aside, values kept under ".corrupt") reaches the trace
// as well as the log. A store that another copy of the game holds stops the run; any other that
// cannot be written (a read-only folder, a full disk) is played from memory, with a notice.
std::optional<int> OpenStore(engine::Engine& engine, const std::filesystem::path& path,
                             bool interactive) {
    try {
        engine.ReplacePrefs(std::make_unique<engine::SqlitePrefs>(path));
    } catch (const engine::PrefsError& e) {
        if (e.inUse()) {
            const int status = Fail(e.what());
            // A player who started the game from a menu sees no terminal: the desktop says it.
            if (interactive) engine::sdl::ShowErrorMessageBox("Tumblix", e.what());
            return status;
        }
        engine::Log::Error(std::string(e.what()) + "; playing without saving");
        auto memory = std::make_unique<engine::MemoryPrefs>(
            "Progress cannot be saved: the data folder cannot be written.");
        for (auto& [key, value] : engine::SqlitePrefs::ReadOnly(path))
            memory->Set(key, std::move(value));
        engine.ReplacePrefs(std::move(memory));
    }
    return std::nullopt;
}

// Flags -> description: the data folder with the log file, the script (read before anything
// opens, so a bad line costs nothing), the language, the seeds, the loading duration, the
// resources and the trace. Returns an exit status when something is wrong.
std::optional<int> Describe(const Options& opt, Launch& launch) {
    engine::EngineDesc& desc = launch.desc;
    desc.app.dataDir = opt.dataDir.empty() ? engine::App::DataDir() : opt.dataDir;
    const std::filesystem::path dataDir = desc.app.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) return Fail("cannot create the data folder " + dataDir.string() + ": " + ec.message());
    launch.stderrSink.emplace(engine::Log::AddStderrSink());
    const std::string logPath = (dataDir / kLogFile).string();
    launch.fileSink.emplace(engine::Log::AddFileSink(logPath));
    if (!launch.fileSink->ok())
        engine::Log::Warning("log file " + logPath + " cannot be opened; logging to stderr only");

    if (!opt.script.empty()) {
        std::string error;
        launch.script = engine::Script::Load(opt.script, error);
        if (!launch.script) return Fail(error, 2);
    }
    if (!opt.language.empty()) {
        desc.app.language = engine::ParseSystemLanguage(opt.language);
        if (!desc.app.language)
            return Fail("unknown language '" + opt.language + "' (--language)", 2);
    }
    // The start-up seeds the generator again, from the clock unless a seed was given.
    desc.randomSeed = opt.seed.value_or(0);
    launch.game.fixedSeed = opt.seed;
    if (!opt.date.empty()) {
        if (!tumblix::DailyCalendar::Parse(opt.date))
            return Fail("date '" + opt.date + "' is not a date YYYY-MM-DD (--date)", 2);
        launch.game.dailyDate = opt.date;
    }
    launch.game.loadingDurationSeconds = opt.loadingDuration.value_or(-1.0f);
    if (!opt.resources.empty()) {
        desc.resourcesRoot = opt.resources;
    } else if (auto root = engine::Resources::DefaultRoot()) {
        desc.resourcesRoot = *root;
    } else {
        return Fail("no resources folder found (give one with --resources DIR)");
    }
    if (!opt.trace.empty()) {
        std::string error;
        desc.trace = engine::Trace::FileSink(opt.trace, error);
        if (!desc.trace) return Fail(error);
    }
    // Scripted and headless runs log addresses (the store page) instead of opening them.
    if (opt.headless || !opt.script.empty()) desc.app.openUrls = false;
    return std::nullopt;
}

// The backend: a window with sound, or headless with screenshots drawn off screen.
std::unique_ptr<engine::Platform> OpenPlatform(
    const Options& opt, engine::Engine& engine,
    std::unique_ptr<engine::sdl::OffscreenRenderer>& offscreen, std::string& error) {
    if (opt.headless) {
        auto headless = std::make_unique<engine::HeadlessPlatform>(
            engine::HeadlessSettings{.width = opt.width, .height = opt.height});
        // Screenshots without a display: fonts are opened at the first one.
        headless->SetScreenshotWriter([&offscreen](engine::Engine& e, int w, int h,
                                                   const std::string& path, std::string& err) {
            if (!offscreen) offscreen = engine::sdl::OffscreenRenderer::Open(err);
            return offscreen && offscreen->Screenshot(e, w, h, path, err);
        });
        return headless;
    }
    auto window = engine::sdl::SdlPlatform::Open(
        engine::sdl::WindowSettings{.width = opt.width, .height = opt.height}, error);
    if (!window) return nullptr;
    std::string audioError;
    if (auto audio = engine::sdl::SdlAudioBackend::Open(audioError)) {
        engine::AudioSystem::Of(engine).SetBackend(std::move(audio));
    } else {
        engine::Log::Warning(audioError + "; sounds play silently");
    }
    return window;
}

// The reminders (kept in the data folder, shown on the desktop when due), the reachability
// checker (its host and port are settings; an empty host leaves it off), the touch-recording
// hand and the local social network and share sheet.
void InstallServices(const Options& opt, engine::Engine& engine, const std::string& dataDir,
                     const tumblix::ServiceSettings& serviceSettings, bool scripted) {
    services::notifications::NotificationService::Install(
        engine,
        std::make_shared<services::notifications::LocalNotificationService>(
            engine,
            services::notifications::LocalNotificationSetup{
                .file = std::filesystem::path(dataDir) / "notifications/scheduled.json",
                .notifier = std::make_shared<services::notifications::DbusDesktopNotifier>(),
                .trace = &engine::Trace::Append,
                .clock = {}}));
    services::reachability::Reachability::Install(
        engine, std::make_shared<services::reachability::ReachabilityChecker>(
                    engine, serviceSettings.reachability));
    if (opt.recordTouches) tumblix::RecordMode::Enable(engine, true);
    tumblix::SocialSettings::InstallLocalServices(
        engine, dataDir, serviceSettings, opt.headless || scripted, &engine::Trace::Analytics);
}

// --exit-after-scene: prints a line at the first frame drawn of that scene, then quits.
void ExitAfterScene(engine::Engine& engine, const std::string& scene) {
    auto loadedFrame = std::make_shared<std::int64_t>(-1);
    engine::Scenes::AddLoadedListener([loadedFrame, scene](const std::string& name) {
        if (name == scene && *loadedFrame < 0) *loadedFrame = engine::Time::frameCount();
    });
    engine.AddPhaseHook(engine::FramePhase::Render, [loadedFrame, scene] {
        if (*loadedFrame < 0 || engine::Time::frameCount() <= *loadedFrame) return;
        *loadedFrame = INT64_MAX;  // once
        std::printf("first frame of %s\n", scene.c_str());
        std::fflush(stdout);
        engine::App::Quit();
    });
}

// Description -> run: the engine, the trace of logs and scenes, the services, the backend and
// the loop on the first scene. Everything opened here closes when it goes out of scope, in the
// reverse order, whichever way the function returns.
int Run(const Options& opt, Launch& launch) {
    const bool scripted = launch.script.has_value();
    const std::string dataDir = launch.desc.app.dataDir;
    engine::Engine engine(std::move(launch.desc));
    tumblix::GameRunDesc::Install(engine, launch.game);
    // The level file is read beside the start-up; the level manager takes it when it starts.
    tumblix::LevelListPrefetch::Start(tumblix::LevelFile::kResourcePath);
    ScopedSink traceSink(engine::Log::AddSink([](const engine::LogLine& line) {
        engine::Trace::LogLine(engine::LogLevelName(line.level), line.text);
    }));
    engine::Scenes::AddLoadedListener([](const std::string& name) { engine::Trace::Scene(name); });
    const bool interactive = !opt.headless && !scripted && opt.frames < 0;
    if (std::optional<int> status =
            OpenStore(engine, std::filesystem::path(dataDir) / kPrefsFile, interactive))
        return *status;

    // The house-ad service shows its ads in the window (a script, or a headless run, answers).
    const tumblix::ServiceSettings serviceSettings = tumblix::ServiceSettings::Load();
    ScopedAnalytics analytics(engine, dataDir, serviceSettings);
    auto houseAds =
        std::make_shared<services::ads::LocalAdService>(engine, serviceSettings.houseAds);
    houseAds->SetAnsweredByScript(opt.headless || scripted);
    services::ads::AdService::Install(engine, houseAds);
    // Scripts answer the house ads through the ad service the run installs.
    engine::ScriptHooks::SetAdAnswer(engine, [](std::string_view answer) {
        auto ads = std::dynamic_pointer_cast<services::ads::LocalAdService>(
            services::ads::AdService::Current());
        return ads && ads->Answer(answer);
    });
    InstallServices(opt, engine, dataDir, serviceSettings, scripted);

    std::unique_ptr<engine::sdl::OffscreenRenderer> offscreen;
    std::string error;
    std::unique_ptr<engine::Platform> platform = OpenPlatform(opt, engine, offscreen, error);
    if (!platform) return Fail(error);

    tumblix::GameContent::RegisterScenes();
    const std::string first = opt.scene.empty() ? tumblix::GameContent::FirstScene() : opt.scene;
    if (!engine::Scenes::Exists(first)) return Fail("no scene named '" + first + "' (--scene)", 2);

    engine::RunLoop loop(
        engine, *platform,
        engine::RunSettings{.fixedStep = opt.headless || scripted || !opt.screenshot.empty(),
                            .frames = opt.frames,
                            .screenshotPath = opt.screenshot});
    std::optional<engine::ScriptRunner> runner;
    if (scripted) {
        runner.emplace(std::move(*launch.script), engine);
        loop.SetScript(&*runner);
    }
    if (!opt.exitAfterScene.empty()) ExitAfterScene(engine, opt.exitAfterScene);
    engine::Scenes::LoadNow(first);
    int status = loop.Run();
    if (!engine::Prefs::Save()) status = 1;
    // No playable level: a window shows the game's error screen; a headless run fails.
    if (opt.headless && status == 0 && tumblix::NoLevelScreen::Needed()) {
        engine::Log::Error("the level file holds no playable level; the run fails");
        status = 1;
    }
    engine::Trace::DumpPrefs();
    return status;
}

// The command line -> options. Returns an exit status when the run should not start (help,
// a bad flag).
std::optional<int> ParseFlags(int argc, char** argv, Options& opt) {
    CLI::App cli{"Tumblix, a ball-sort puzzle game"};
    // --version prints "tumblix X.Y.Z" and exits before anything starts.
    cli.set_version_flag("--version", std::string("tumblix ") + TUMBLIX_VERSION,
                         "Print the version and exit");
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
    cli.add_option("--date", opt.date,
                   "The date the daily puzzle takes as today (default: the local date)")
        ->type_name("YYYY-MM-DD");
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
    cli.add_flag("--record-touches", opt.recordTouches,
                 "Show a hand that follows each press in the game scene (screen recordings)");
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
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (std::optional<int> status = ParseFlags(argc, argv, opt)) return *status;
    Launch launch;
    if (std::optional<int> status = Describe(opt, launch)) return *status;
    return Run(opt, launch);
}
