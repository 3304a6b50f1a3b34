// Save() of five 2 KB records into an SQLite preferences store, next to one fsync of a 4 KB
// file in the same folder (goal: the save costs at most three fsyncs). The folder is
// $TUMBLIX_BENCH_DIR, or build/bench-data in the source tree (the disk the project lives on).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/support/FsyncBaseline.h"
#include "engine/prefs/SqlitePrefs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 5;
constexpr std::size_t kRecordBytes = 2048;

void BM_PrefsSaveFiveRecords(benchmark::State& state) {
    const fs::path db = bench::BenchDir() / "prefs_save.db";
    bench::RemoveDatabase(db);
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

BENCHMARK(bench::BM_Fsync4KFile)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatio(
        argc, argv, "BM_PrefsSaveFiveRecords",
        "save of " + std::to_string(kRecords) + " x " + std::to_string(kRecordBytes) + " B");
}
