#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace tumblix::levels {

/// `measure FILE --level N`: the game's randomised solver on one level; prints its seed, then
/// the "MinResult : " line that SolveLevel() writes to the error log.
class MeasureCommand {
  public:
    /// Command-line settings.
    struct Options {
        std::string file;                   ///< level file; required
        int level = 0;                      ///< level id; required
        std::optional<std::uint32_t> seed;  ///< seed; default taken from the clock (and printed)
        int runs = 10000;                   ///< play-outs; default 10000, as SolveLevel() makes
    };

    /// Adds the subcommand to `app`; when it runs, its exit status goes to `status`.
    static void Register(CLI::App& app, int& status);
    /// Runs the command; returns the exit status.
    static int Run(const Options& options, std::ostream& out, std::ostream& err);
};

}  // namespace tumblix::levels
