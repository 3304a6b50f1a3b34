#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace tumblix::levels {

/// `solve FILE --level N` or `solve --board TEXT`: the exact solver's shortest solution, its
/// length and the search's figures.
class SolveCommand {
  public:
    /// Command-line settings.
    struct Options {
        std::string file;                  ///< level file (with --level)
        std::optional<int> level;          ///< level id in the file
        std::optional<std::string> board;  ///< a board in the one-line form instead of a file
        double seconds = 600;              ///< time budget in seconds; default 600
        double memoryMiB = 1024;           ///< memory budget in MiB; default 1024
        bool colourRule = false;           ///< solve under the colour rule instead
    };

    /// Adds the subcommand to `app`; when it runs, its exit status goes to `status`.
    static void Register(CLI::App& app, int& status);
    /// Runs the command; returns 0 when proven, 1 when the budget ran out, 2 on bad input.
    static int Run(const Options& options, std::ostream& out, std::ostream& err);
};

}  // namespace tumblix::levels
