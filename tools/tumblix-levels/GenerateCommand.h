#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace tumblix::levels {

/// `generate --count N --seed S --out FILE`: makes a level file and reports the redraws and
/// the shortest lengths per tube count and the curve report.
class GenerateCommand {
  public:
    /// Command-line settings.
    struct Options {
        int count = 1000;        ///< levels to make; default 1000
        std::uint32_t seed = 1;  ///< seed of every random choice; default 1
        std::string out;         ///< file to write; required
        int threads = 0;         ///< proving threads; 0 = one per hardware thread
        int candidates = 5;      ///< boards proven per level; default 5
    };

    /// Adds the subcommand to `app`; when it runs, its exit status goes to `status`.
    static void Register(CLI::App& app, int& status);
    /// Runs the command; returns the exit status (0 on success).
    static int Run(const Options& options, std::ostream& out, std::ostream& err);
};

}  // namespace tumblix::levels
