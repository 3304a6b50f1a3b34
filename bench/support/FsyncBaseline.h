// Shared by the save benchmarks: the data folder on the project's disk, one fsync of a 4 KB
// file there as the yardstick, and a reporter that prints a save's cost in fsyncs.
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace bench {

inline constexpr std::size_t kFsyncBytes = 4096;

/// $TUMBLIX_BENCH_DIR, or build/bench-data in the source tree (the disk the project lives on).
inline std::filesystem::path BenchDir() {
    const char* dir = std::getenv("TUMBLIX_BENCH_DIR");
    std::filesystem::path path =
        dir != nullptr ? std::filesystem::path(dir)
                       : std::filesystem::path(TUMBLIX_SOURCE_DIR) / "build" / "bench-data";
    std::filesystem::create_directories(path);
    return path;
}

/// Removes an SQLite file with its -wal and -shm companions.
inline void RemoveDatabase(const std::filesystem::path& db) {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db.string() + suffix);
}

/// One pwrite and fsync of a 4 KB block per iteration, in the bench folder.
inline void BM_Fsync4KFile(benchmark::State& state) {
    const std::filesystem::path file = BenchDir() / "fsync_4k.bin";
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        state.SkipWithError("cannot create the file");
        return;
    }
    std::vector<char> block(kFsyncBytes, 'f');
    for (auto _ : state) {
        ++block[0];
        if (pwrite(fd, block.data(), block.size(), 0) != static_cast<ssize_t>(block.size()) ||
            fsync(fd) != 0)
            state.SkipWithError("write or fsync failed");
    }
    close(fd);
    std::filesystem::remove(file);
}

/// Prints the usual table, then the named save benchmarks' costs in fsyncs.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    /// `saves`: each save benchmark's function name with the label its lines start with.
    explicit RatioReporter(std::vector<std::pair<std::string, std::string>> saves)
        : ConsoleReporter(OO_Tabular), names_(std::move(saves)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions the medians count, else the single runs.
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && (run.run_type != Run::RT_Iteration || run.repetitions > 1)) continue;
            if (run.run_name.function_name == "bench::BM_Fsync4KFile") {
                fsync_ = run.GetAdjustedRealTime();
                continue;
            }
            for (const auto& [name, label] : names_) {
                if (run.run_name.function_name == name)
                    saves_.push_back({label, run.run_name.args, run.GetAdjustedRealTime()});
            }
        }
    }
    /// One line per run of a save benchmark (each argument of it).
    void PrintRatio() const {
        if (fsync_ <= 0) return;
        for (const Save& save : saves_)
            std::printf("%s%s%s = %.1f us, fsync of %zu B = %.1f us: %.2f fsyncs (goal <= 3)\n",
                        save.label.c_str(), save.args.empty() ? "" : " ", save.args.c_str(),
                        save.time, kFsyncBytes, fsync_, save.time / fsync_);
    }

  private:
    struct Save {
        std::string label, args;
        double time;
    };
    std::vector<std::pair<std::string, std::string>> names_;
    std::vector<Save> saves_;
    double fsync_ = 0;
};

/// The main of a save benchmark: runs everything and prints the ratios of the named save
/// benchmarks (function name, label).
inline int RunWithRatio(int argc, char** argv,
                        std::vector<std::pair<std::string, std::string>> saves) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("data folder: %s\n", BenchDir().c_str());
    RatioReporter reporter(std::move(saves));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();
    benchmark::Shutdown();
    return 0;
}

/// The same for one save benchmark.
inline int RunWithRatio(int argc, char** argv, const std::string& saveName,
                        const std::string& label) {
    return RunWithRatio(argc, argv, {{saveName, label}});
}

}  // namespace bench
