// Time from process start to the first frame of "GameScene": starts `tumblix` headless with
// the loading screen's duration set to 0 and --exit-after-scene GameScene, and times the wall
// clock from just before the fork to the line the program prints at that frame (the shutdown
// after it is not timed). Two cases: a fresh data folder every time (the first start: the store
// is created, the first-install grant paid) and a data folder kept from the start before.
// Beside them, the floor: the same fork to the line `tumblix --version` prints, which loads the
// program and its libraries and starts nothing of the game. Goal: the kept folder's start at
// most 20 ms.
//
// The level file's size is the second argument: 3 levels (the first three of the shipped
// file), the shipped 1,000, and 10,000 (the shipped levels again and again under new ids), each
// in a copy of the resources whose other files are links to the real ones. Goal: 10,000 levels
// at most 1.2 times the 3 levels' start.
//
//   build/release/bin/bench_startup_to_game
//   TUMBLIX_BENCH_BEFORE=/path/to/an/older/tumblix build/release/bin/bench_startup_to_game
//
// With $TUMBLIX_BENCH_BEFORE every case runs that program too, side by side (program:1).
// Resources come from `resources` beside the program, or $TUMBLIX_BENCH_RESOURCES.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/levels/LevelFile.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kMarker = "first frame of GameScene";

fs::path ProgramDir() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

fs::path ResourcesDir() {
    if (const char* set = std::getenv("TUMBLIX_BENCH_RESOURCES"); set && *set) return set;
    return ProgramDir() / "resources";
}

// Starts the program with `args` and returns the seconds until it printed `marker`; negative
// when it ended without printing it.
double SecondsToMarker(const fs::path& program, const std::vector<std::string>& args,
                       const std::string& marker) {
    const std::string exe = program.string();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return -1.0;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) dup2(devNull, STDERR_FILENO);
        close(out[0]);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string seen;
    double seconds = -1.0;
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
        seen.append(buffer, static_cast<std::size_t>(n));
        if (seen.find(marker) != std::string::npos) {
            seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            break;
        }
    }
    while (read(out[0], buffer, sizeof buffer) > 0) {
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return seconds;
}

// The program a case runs: this build's, or (program 1) $TUMBLIX_BENCH_BEFORE.
fs::path Program(int program) {
    if (program == 1) return std::getenv("TUMBLIX_BENCH_BEFORE");
    return ProgramDir() / "tumblix";
}

// A copy of the resources whose level file holds `count` levels: the shipped ones in order,
// again and again under new ids; the other files are links. Made once per count and run.
fs::path ResourcesWithLevels(int count) {
    const fs::path root = fs::temp_directory_path() /
                          ("tumblix-startup-resources-" + std::to_string(getpid())) /
                          std::to_string(count);
    if (fs::exists(root / "Json" / "Levels.json")) return root;
    const fs::path real = ResourcesDir();
    fs::create_directories(root / "Json");
    for (const auto& entry : fs::directory_iterator(real))
        if (entry.path().filename() != "Json")
            fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(real / "Json"))
        if (entry.path().filename() != "Levels.json")
            fs::create_symlink(entry.path(), root / "Json" / entry.path().filename());
    const std::vector<tumblix::LevelInfo> shipped = tumblix::LevelFile::Load();
    std::vector<tumblix::LevelInfo> levels;
    for (int i = 0; i < count && !shipped.empty(); ++i) {
        levels.push_back(shipped[static_cast<std::size_t>(i) % shipped.size()]);
        levels.back().Id = i + 1;
    }
    std::ofstream(root / "Json" / "Levels.json") << tumblix::LevelFile::Write(levels);
    return root;
}

double SecondsToFirstGameFrame(const fs::path& program, const fs::path& dataDir,
                               const fs::path& resources) {
    return SecondsToMarker(
        program,
        {"--headless", "--loading-duration", "0", "--exit-after-scene", "GameScene", "--data-dir",
         dataDir.string(), "--resources", resources.string()},
        kMarker);
}

void BM_StartToVersion(benchmark::State& state) {
    for (auto _ : state) {
        const double seconds = SecondsToMarker(Program(0), {"--version"}, "tumblix ");
        if (seconds < 0) {
            state.SkipWithError("tumblix --version printed no version");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_StartToVersion)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_StartToGameScene(benchmark::State& state) {
    const bool freshEachTime = state.range(0) == 1;
    const int levelCount = static_cast<int>(state.range(1));
    const fs::path program = Program(static_cast<int>(state.range(2)));
    if (program.empty()) {
        state.SkipWithError("no $TUMBLIX_BENCH_BEFORE");
        return;
    }
    if (!fs::exists(ResourcesDir() / "Json" / "Levels.json")) {
        state.SkipWithError("no level file in the resources (Json/Levels.json)");
        return;
    }
    const fs::path resources = ResourcesWithLevels(levelCount);
    const fs::path data =
        fs::temp_directory_path() / ("tumblix-startup-" + std::to_string(getpid()));
    fs::remove_all(data);
    if (!freshEachTime && SecondsToFirstGameFrame(program, data, resources) < 0) {  // not timed
        state.SkipWithError("tumblix did not reach GameScene");
        return;
    }
    for (auto _ : state) {
        if (freshEachTime) fs::remove_all(data);
        const double seconds = SecondsToFirstGameFrame(program, data, resources);
        if (seconds < 0) {
            state.SkipWithError("tumblix did not reach GameScene");
            break;
        }
        state.SetIterationTime(seconds);
    }
    fs::remove_all(data);
}
}  // namespace

int main(int argc, char** argv) {
    engine::Engine engine(engine::EngineDesc{.resourcesRoot = ResourcesDir().string()});
    const bool before = std::getenv("TUMBLIX_BENCH_BEFORE") != nullptr;
    // The cases of one data folder and level file run next to each other, this build's first.
    auto* startToGame = benchmark::RegisterBenchmark("BM_StartToGameScene", BM_StartToGameScene);
    startToGame->ArgNames({"fresh_data_folder", "levels", "program"})
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(30);
    for (const int fresh : {1, 0})
        for (const int levels : {3, 1000, 10000})
            for (int program = 0; program <= (before ? 1 : 0); ++program)
                startToGame->Args({fresh, levels, program});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(fs::temp_directory_path() /
                   ("tumblix-startup-resources-" + std::to_string(getpid())));
    return 0;
}
