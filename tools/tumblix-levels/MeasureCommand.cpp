/*
 * Replays the randomised solver on one level and reports how its play-outs went. The seed is
 * settled and printed first, then the level is loaded, and the solver runs while a temporary log
 * sink copies its error lines to the output. Status 2 means the level could not be loaded, 1 that
 * the solver threw.
 */
#include "tools/tumblix-levels/MeasureCommand.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/levels/LevelFile.h"
#include "game/levels/LevelSolver.h"
#include "tools/tumblix-levels/LevelFileIO.h"

namespace tumblix::levels {

void MeasureCommand::Register(CLI::App& app, int& status) {
    // Shared ownership, because the callback and the option bindings use these settings during
    // parsing, after Register() has returned.
    auto options = std::make_shared<Options>();
    CLI::App* sub = app.add_subcommand("measure", "Run the game's randomised solver on one level");
    sub->add_option("file", options->file, "Level file")->required();
    sub->add_option("--level", options->level, "Level id")->required();
    sub->add_option("--seed", options->seed, "Seed (default: from the clock)");
    sub->add_option("--runs", options->runs, "Play-outs")->check(CLI::PositiveNumber);
    sub->callback([options, &status] { status = Run(*options, std::cout, std::cerr); });
}

int MeasureCommand::Run(const Options& options, std::ostream& out, std::ostream& err) {
    const std::uint32_t seed = options.seed.value_or(
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    // Printed before anything can fail, so a run seeded from the clock can be repeated by passing
    // this value to --seed.
    out << "seed " << seed << std::endl;
    std::vector<LevelInfo> levels;
    try {
        levels = LevelFileIO::Read(options.file);
    } catch (const LevelFileError& e) {
        err << "measure: " << e.what() << std::endl;
        return 2;
    }
    const LevelInfo* level = LevelFile::FindLevel(levels, options.level);
    if (level == nullptr) {
        err << "measure: " << options.file << " has no level " << options.level << std::endl;
        return 2;
    }
    engine::RandomState random(static_cast<int>(seed));
    // Show what the solver writes to the error log, exactly as it writes it.
    const int sink = engine::Log::AddSink([&out](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error) out << line.text << std::endl;
    });
    try {
        LevelSolver::Figures figures;
        LevelSolver::SolveLevel(*level, random, options.runs, LevelSolver::kMaxPlayoutIterations,
                                &figures);
        // The sink holds a reference to `out`, so both this path and the handler below must remove
        // it before returning. Here that also stops log echoes before the figures are printed.
        engine::Log::RemoveSink(sink);
        out << "longest play-out: " << figures.longest << " iterations; cut by the bound of "
            << LevelSolver::kMaxPlayoutIterations << ": " << figures.cut << " of " << options.runs
            << std::endl;
        return 0;
    } catch (const std::exception& e) {
        engine::Log::RemoveSink(sink);
        err << "measure: level " << options.level << ": " << e.what() << std::endl;
        return 1;
    }
}

}  // namespace tumblix::levels
