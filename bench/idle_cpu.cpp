// CPU used by the windowed app showing a still board: level 2 with nothing moving (the first
// level is won beforehand in a headless run on the same data folder, so no tutorial pointer
// animates). Starts `tumblix` in a window, lets it settle, then over 10 s of wall time reads
// every thread's CPU time and times scheduled in from /proc/<pid>/task/*/schedstat, and reports
// the whole process's CPU as a share of one core (goal <= 0.2 %) and its wake-ups a second.
// Needs a display:
//
//   xvfb-run -a build/release/bin/bench_idle_cpu [--tumblix=PATH]
//
// --tumblix=PATH measures another build's executable (default: the one beside this program),
// so an old and a new build can be measured side by side by the same method.

#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

constexpr double kSettleSeconds = 6.0;  // loading (2 s), the board's entrance, the banner
constexpr double kMeasureSeconds = 10.0;
// Moves that win the shipped level 1 (see docs/scripts/screens-first.txt).
constexpr const char* kWinLevelOne =
    "wait 4\ndrag 1 3\nwait 0.5\ndrag 2 1\nwait 0.5\ndrag 3 2\nwait 3\nquit\n";
constexpr const char* kLevelOneSaved = "the result of level 1 (won) is saved";

std::string& TumblixPath() {
    static std::string path;
    return path;
}

// CPU seconds and times scheduled in, summed over every thread of a process.
struct ProcessCpu {
    double seconds = 0;
    double wakeups = 0;
    int threads = 0;
};

ProcessCpu ReadProcessCpu(pid_t pid) {
    ProcessCpu total;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        // schedstat: nanoseconds on a CPU, nanoseconds waiting to run, times scheduled in.
        std::ifstream in(task.path() / "schedstat");
        double ns = 0, waited = 0, slices = 0;
        if (!(in >> ns >> waited >> slices)) continue;  // the thread just ended
        total.seconds += ns / 1e9;
        total.wakeups += slices;
        ++total.threads;
    }
    if (error) total.threads = -1;
    return total;
}

// Runs `command` and returns what it printed (stdout and stderr).
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

void BM_IdleWindowCpu(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    const std::string exe =
        TumblixPath().empty()
            ? (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tumblix").string()
            : TumblixPath();
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("tumblix-idle-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const std::filesystem::path script = data / "win-level-1.txt";
    std::ofstream(script) << kWinLevelOne;
    const std::string won = Output("'" + exe + "' --headless --seed 1 --data-dir '" +
                                   data.string() + "' --script '" + script.string() + "'");
    if (won.find(kLevelOneSaved) == std::string::npos) {
        state.SkipWithError(("level 1 was not won in the preparing run:\n" + won).c_str());
        std::filesystem::remove_all(data);
        return;
    }
    for (auto _ : state) {
        pid_t pid = fork();
        if (pid == 0) {
            const std::string log = (data / "window.out").string();
            if (FILE* f = std::freopen(log.c_str(), "w", stderr)) (void)f;
            execl(exe.c_str(), exe.c_str(), "--data-dir", data.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
        const ProcessCpu before = ReadProcessCpu(pid);
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(kMeasureSeconds));
        const ProcessCpu after = ReadProcessCpu(pid);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        if (before.threads <= 0 || after.threads <= 0) {
            state.SkipWithError("tumblix did not stay up (is the display usable?)");
            break;
        }
        state.SetIterationTime(wall);
        state.counters["cpu_percent_of_one_core"] = 100.0 * (after.seconds - before.seconds) / wall;
        state.counters["cpu_ms"] = 1000.0 * (after.seconds - before.seconds);
        state.counters["wakeups_per_second"] = (after.wakeups - before.wakeups) / wall;
        state.counters["threads"] = after.threads;
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_IdleWindowCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    // Our own flag first; the rest go to Google Benchmark.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--tumblix=", 10) == 0)
            TumblixPath() = argv[i] + 10;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
