/*
 * Adds the generate subcommand, which has LevelGenerator make the levels, writes them as one text
 * file and prints statistics about the run. Register binds the options and Run does the work once
 * the command line is parsed. Run first generates, then serialises, then writes, and only a run
 * that got through all three prints the statistics, taken partly from the generator's report and
 * partly from the levels themselves.
 */
#include "tools/tumblix-levels/GenerateCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <exception>
#include <iomanip>
#include <memory>
#include <vector>

#include "game/levels/LevelFile.h"
#include "tools/tumblix-levels/Fnv1a.h"
#include "tools/tumblix-levels/LevelCurve.h"
#include "tools/tumblix-levels/LevelFileIO.h"
#include "tools/tumblix-levels/LevelGenerator.h"
#include "tools/tumblix-levels/ParallelFor.h"
#include "tools/tumblix-levels/ProgressBar.h"

namespace tumblix::levels {

void GenerateCommand::Register(CLI::App& app, int& status) {
    // Shared with the callback below, which CLI11 calls after this function has returned; a plain
    // local would be gone by then.
    auto options = std::make_shared<Options>();
    CLI::App* sub =
        app.add_subcommand("generate", "Make a level file with proven shortest solutions");
    sub->add_option("--count", options->count, "Levels to make (ids 1..N)")
        ->check(CLI::Range(1, 100000));
    sub->add_option("--seed", options->seed, "Seed of every random choice")->required();
    sub->add_option("--out", options->out, "File to write")->required();
    sub->add_option("--threads", options->threads, "Proving threads (0: one per hardware thread)")
        ->check(CLI::NonNegativeNumber);
    sub->add_option("--candidates", options->candidates, "Boards proven per level")
        ->check(CLI::Range(1, 50));
    sub->callback([options, &status] { status = Run(*options, std::cout, std::cerr); });
}

int GenerateCommand::Run(const Options& options, std::ostream& out, std::ostream& err) {
    out << "seed " << options.seed << std::endl;
    out << "generating " << options.count << " levels, " << options.candidates
        << " candidates each, " << ParallelFor::ThreadCount(options.threads)
        << " threads, every board proven" << std::endl;
    GenerateOptions generate;
    generate.count = options.count;
    generate.seed = options.seed;
    generate.threads = options.threads;
    generate.candidates = options.candidates;
    GenerateReport report;
    std::string text;
    std::vector<LevelInfo> levels;
    try {
        // The total is one step per candidate board, so 1000 levels with 5 candidates give 5000
        // steps.
        ProgressBar progress(
            err, "proving",
            static_cast<std::size_t>(options.count) * static_cast<std::size_t>(options.candidates),
            ProgressBar::StderrIsTerminal());
        generate.progress = &progress;
        levels = LevelGenerator::Generate(generate, &report);
        progress.Finish();
        // The whole text is built in memory before the output file is touched, so an exception
        // from generating or serialising leaves an existing file as it was.
        text = LevelFile::Write(levels);
        LevelFileIO::WriteText(options.out, text);
    } catch (const std::exception& e) {
        err << "generate: " << e.what() << std::endl;
        return 1;
    }

    // Size and hash are taken from the text in memory, so two runs can be compared by this line
    // alone.
    out << "wrote " << options.out << ": " << options.count << " levels, " << text.size()
        << " bytes, FNV-1a 64 " << Fnv1a::Hex(Fnv1a::Hash64(text)) << "\n";
    out << "redraws for a tube starting sorted, per tube count:";
    for (const auto& [tubes, n] : report.sortedRedraws) out << ' ' << tubes << ':' << n;
    out << "\nredraws of level 1 for needing more than the first level's moves: "
        << report.firstLevelRedraws << "\n";
    out << "redraws of level " << LevelCurve::kRuleLevel
        << " for being as short under the colour rule: " << report.ruleLevelRedraws << "\n";
    out << "shortest solution lengths per tube count (length x levels):\n";
    for (const auto& [tubes, lengths] : report.optimalLengths) {
        // Adds up the levels of this tube count over its lengths: 12x3 and 14x2 give 5 levels.
        // Inside this loop the name hides the vector of levels, which the block below uses again.
        int levels = 0;
        for (const auto& [length, n] : lengths) levels += n;
        out << "  " << std::setw(2) << tubes << " tubes, " << std::setw(4) << levels << " levels:";
        for (const auto& [length, n] : lengths) out << ' ' << length << 'x' << n;
        out << "\n";
    }
    out << "mean tube count and Difficulty per 100 levels:\n";
    // Groups by position in the vector, and the last group may be short: 250 levels give 1-100,
    // 101-200 and 201-250.
    for (std::size_t first = 0; first < levels.size(); first += 100) {
        const std::size_t last = std::min(levels.size(), first + 100);
        double tubes = 0, difficulty = 0;
        for (std::size_t i = first; i < last; ++i) {
            tubes += levels[i].TubeCount;
            difficulty += levels[i].Difficulty;
        }
        // Divides by the real size of the group, 50 for the last one of 250 levels, so a short
        // group still gets a true mean. The group is not empty because first is below the level
        // count.
        const double n = static_cast<double>(last - first);
        out << "  levels " << std::setw(4) << first + 1 << "-" << std::setw(4) << last << ": "
            << std::fixed << std::setprecision(1) << tubes / n << " tubes, Difficulty "
            << difficulty / n << "\n";
    }
    out << report.curve;
    out << "proofs: " << report.proofNodes << " nodes, " << std::fixed << std::setprecision(1)
        << report.proofSeconds << " s of solver time" << std::endl;
    return 0;
}

}  // namespace tumblix::levels
