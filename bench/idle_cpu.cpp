// CPU used by the windowed app showing a still scene: starts `tumblix` (the demonstration
// scene, nothing moving), lets it settle, then reads its user + system time from
// /proc/<pid>/stat over 10 s of wall time and reports it as a share of one core (goal <= 2 %),
// with the finer /proc/<pid>/schedstat figure beside it.
// Needs a display:
//
//   xvfb-run -a build/release/bin/bench_idle_cpu

#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double kSettleSeconds = 2.0;
constexpr double kMeasureSeconds = 10.0;

// utime + stime of a process in seconds (fields 14 and 15 of /proc/<pid>/stat, in clock ticks).
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto close = all.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) return -1;
    std::istringstream rest(all.substr(close + 2));
    std::vector<std::string> f;
    std::string w;
    while (rest >> w) f.push_back(w);
    if (f.size() < 13) return -1;
    // After the name: state is field 3, so utime (14) and stime (15) are f[11] and f[12].
    return (std::stod(f[11]) + std::stod(f[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Nanosecond CPU time from /proc/<pid>/schedstat (first field), finer than the 10 ms ticks of
// utime + stime; -1 when the kernel does not offer it.
double SchedSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    double ns = -1;
    if (!(in >> ns)) return -1;
    return ns / 1e9;
}

void BM_IdleWindowCpu(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    std::string exe = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tumblix";
    std::string data =
        std::filesystem::temp_directory_path() / ("tumblix-idle-" + std::to_string(getpid()));
    for (auto _ : state) {
        pid_t pid = fork();
        if (pid == 0) {
            execl(exe.c_str(), exe.c_str(), "--data-dir", data.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
        double before = CpuSeconds(pid);
        double schedBefore = SchedSeconds(pid);
        auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(kMeasureSeconds));
        double after = CpuSeconds(pid);
        double schedAfter = SchedSeconds(pid);
        double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        if (before < 0 || after < 0) {
            state.SkipWithError("tumblix did not stay up (is the display usable?)");
            break;
        }
        state.SetIterationTime(wall);
        state.counters["cpu_percent_of_one_core"] = 100.0 * (after - before) / wall;
        state.counters["cpu_ms"] = 1000.0 * (after - before);
        if (schedBefore >= 0 && schedAfter >= 0) {
            state.counters["sched_cpu_percent"] = 100.0 * (schedAfter - schedBefore) / wall;
        }
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_IdleWindowCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
