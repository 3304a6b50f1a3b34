// Time from process start to the first frame of "GameScene": starts `tumblix` headless with
// the loading screen's duration set to 0 and --exit-after-scene GameScene, and times the wall
// clock from just before the fork to the line the program prints at that frame (the shutdown
// after it is not timed). Two cases: a fresh data folder every time (the first start: the store
// is created, the first-install grant paid) and a data folder kept from the start before.
// Beside them, the floor: the same fork to the line `tumblix --version` prints, which loads the
// program and its libraries and starts nothing of the game. Goal: the kept folder's start at
// most 20 ms.
//
//   build/release/bin/bench_startup_to_game
//
// Resources come from `resources` beside the program, or $TUMBLIX_BENCH_RESOURCES.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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
double SecondsToMarker(const std::vector<std::string>& args, const std::string& marker) {
    const std::string exe = (ProgramDir() / "tumblix").string();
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

double SecondsToFirstGameFrame(const fs::path& dataDir) {
    return SecondsToMarker(
        {"--headless", "--loading-duration", "0", "--exit-after-scene", "GameScene", "--data-dir",
         dataDir.string(), "--resources", ResourcesDir().string()},
        kMarker);
}

void BM_StartToVersion(benchmark::State& state) {
    for (auto _ : state) {
        const double seconds = SecondsToMarker({"--version"}, "tumblix ");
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
    if (!fs::exists(ResourcesDir() / "Json" / "Levels.json")) {
        state.SkipWithError("no level file in the resources (Json/Levels.json)");
        return;
    }
    const fs::path data =
        fs::temp_directory_path() / ("tumblix-startup-" + std::to_string(getpid()));
    fs::remove_all(data);
    if (!freshEachTime && SecondsToFirstGameFrame(data) < 0) {  // the first start, not timed
        state.SkipWithError("tumblix did not reach GameScene");
        return;
    }
    for (auto _ : state) {
        if (freshEachTime) fs::remove_all(data);
        const double seconds = SecondsToFirstGameFrame(data);
        if (seconds < 0) {
            state.SkipWithError("tumblix did not reach GameScene");
            break;
        }
        state.SetIterationTime(seconds);
    }
    fs::remove_all(data);
}
BENCHMARK(BM_StartToGameScene)
    ->ArgName("fresh_data_folder")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
