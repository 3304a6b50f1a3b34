// Save() of five 2 KB records into an SQLite preferences store, next to one fsync of a 4 KB
// file in the same folder (goal: the save costs at most three fsyncs). The folder is
// $TUMBLIX_BENCH_DIR, or build/bench-data in the source tree (the disk the project lives on).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/prefs/SqlitePrefs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 5;
constexpr std::size_t kRecordBytes = 2048;
constexpr std::size_t kFsyncBytes = 4096;

fs::path BenchDir() {
    const char* dir = std::getenv("TUMBLIX_BENCH_DIR");
    fs::path path =
        dir != nullptr ? fs::path(dir) : fs::path(TUMBLIX_SOURCE_DIR) / "build" / "bench-data";
    fs::create_directories(path);
    return path;
}

void BM_PrefsSaveFiveRecords(benchmark::State& state) {
    const fs::path db = BenchDir() / "prefs_save.db";
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(db.string() + suffix);
    engine::SqlitePrefs prefs(db);
    std::string record(kRecordBytes, 'r');
    long counter = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRecords; ++i) {
            const std::string stamp = std::to_string(++counter);
            record.replace(0, stamp.size(), stamp);  // every record changes every time
            prefs.Set("Record" + std::to_string(i), record);
        }
        if (!prefs.Save()) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * kRecords * static_cast<long>(kRecordBytes));
}
BENCHMARK(BM_PrefsSaveFiveRecords)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_Fsync4KFile(benchmark::State& state) {
    const fs::path file = BenchDir() / "fsync_4k.bin";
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
    fs::remove(file);
}
BENCHMARK(BM_Fsync4KFile)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Prints the usual table, then the save's cost in fsyncs.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    void PrintRatio() const {
        auto save = times_.find("BM_PrefsSaveFiveRecords");
        auto sync = times_.find("BM_Fsync4KFile");
        if (save == times_.end() || sync == times_.end() || sync->second <= 0) return;
        std::printf(
            "save of %d x %zu B = %.1f us, fsync of %zu B = %.1f us: %.2f fsyncs (goal <= 3)\n",
            kRecords, kRecordBytes, save->second, kFsyncBytes, sync->second,
            save->second / sync->second);
    }

  private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("data folder: %s\n", BenchDir().c_str());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();
    benchmark::Shutdown();
    return 0;
}
