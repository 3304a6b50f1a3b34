/*
 * Proves the shortest solution of one board and prints the result with the search's figures. The
 * board comes from compact text or from a stored level; both become a Board, so everything after
 * loading is the same for either source. Input errors end with status 2 before the solver starts,
 * while status 1 is kept for a search that ended without a proof.
 */
#include "tools/tumblix-levels/SolveCommand.h"

#include <CLI/CLI.hpp>
#include <iomanip>
#include <memory>

#include "game/levels/LevelBoard.h"
#include "game/levels/LevelFile.h"
#include "game/rules/Board.h"
#include "game/solver/ExactSolver.h"
#include "tools/tumblix-levels/LevelFileIO.h"

namespace tumblix::levels {

void SolveCommand::Register(CLI::App& app, int& status) {
    auto options = std::make_shared<Options>();
    CLI::App* sub =
        app.add_subcommand("solve", "Prove the shortest solution of a level or a board");
    sub->add_option("file", options->file, "Level file (with --level)");
    auto* level = sub->add_option("--level", options->level, "Level id in the file");
    auto* board = sub->add_option("--board", options->board,
                                  "A board instead: tubes bottom to top, kinds as letters, tubes "
                                  "separated by '.', an empty tube '-' (e.g. AB.BA.-.-)");
    // The parser rejects the two together; Run() itself would take the board and ignore the level.
    level->excludes(board);
    sub->add_option("--seconds", options->seconds, "Time budget in seconds")
        ->check(CLI::PositiveNumber);
    sub->add_flag("--colour-rule", options->colourRule,
                  "Under the colour rule: a ball only onto an empty tube or its own kind");
    sub->add_option("--memory-mib", options->memoryMiB, "Memory budget in MiB")
        ->check(CLI::PositiveNumber);
    sub->callback([options, &status] { status = Run(*options, std::cout, std::cerr); });
}

int SolveCommand::Run(const Options& options, std::ostream& out, std::ostream& err) {
    Board board;
    std::optional<LevelInfo> level;
    try {
        if (options.board) {
            board = Board::ParseCompact(*options.board);
            out << "board " << *options.board << ": " << board.tubes.size() << " tubes\n";
        } else if (options.level && !options.file.empty()) {
            const auto levels = LevelFileIO::Read(options.file);
            const LevelInfo* found = LevelFile::FindLevel(levels, *options.level);
            if (!found) {
                err << "solve: " << options.file << " has no level " << *options.level << std::endl;
                return 2;
            }
            level = *found;
            board = LevelBoard::ToBoard(*level);
            out << "level " << level->Id << ": " << level->TubeCount << " tubes, stored solution "
                << level->SolveInfo.size() << " moves, StarMoveTarget " << level->StarMoveTarget
                << "\n";
        } else {
            // Also reached when just one of the file and --level is given, since the parser
            // requires neither.
            err << "solve: give a level file with --level N, or --board TEXT" << std::endl;
            return 2;
        }
    } catch (const std::exception& e) {
        err << "solve: " << e.what() << std::endl;
        return 2;
    }

    ExactSolveOptions solve;
    solve.timeBudgetSeconds = options.seconds;
    // The budget is a double, so fractions of a MiB work: 0.5 becomes 524288 bytes.
    solve.memoryBudgetBytes = static_cast<std::size_t>(options.memoryMiB * 1024 * 1024);
    if (options.colourRule) solve.moveRule = ExactSolveOptions::MoveRule::kSameColour;
    const ExactSolveResult result = SolveExact(board, solve);
    // A proof can also show that no solution exists, so this case must come before the one that
    // reports a length; otherwise an unwinnable board would be given a shortest solution.
    if (result.proven && !result.solvable) {
        out << "no solution: the board cannot be won\n";
    } else if (result.proven) {
        out << "shortest solution: " << result.moves.size() << " moves (proven)\n";
    } else {
        out << "not proven within the budget: the shortest solution has between "
            << result.lowerBound << " and " << result.upperBound << " moves\n";
        // Without a proof these moves are a solution that may not be the shortest, hence the
        // different wording.
        if (!result.moves.empty()) out << "best found: " << result.moves.size() << " moves\n";
    }
    if (!result.moves.empty()) {
        out << "moves (tube ids from 1):";
        // Tube indices count from 0 in a Move, so a move from 0 to 3 prints as 1->4.
        for (const Move& move : result.moves) out << ' ' << move.from + 1 << "->" << move.to + 1;
        out << "\n";
    }
    out << "nodes: " << result.nodes << ", time: " << std::fixed << std::setprecision(3)
        << result.seconds << " s" << std::endl;
    // A board proven to have no solution also gives 0: the status tells whether the question was
    // settled, not whether the board can be won.
    return result.proven ? 0 : 1;
}

}  // namespace tumblix::levels
