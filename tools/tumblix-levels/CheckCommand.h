#pragma once

#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace tumblix::levels {

/// `check FILE`: every rule of the level file, each stored solution replayed and re-proven.
/// Exit status 0 only when the file is sound, 1 when a rule is broken, 2 when it cannot be read.
class CheckCommand {
  public:
    /// Command-line settings.
    struct Options {
        std::string file;           ///< level file to check; required
        int threads = 0;            ///< proving threads; 0 = one per hardware thread
        double proofSeconds = 600;  ///< per-level proof budget in seconds; default 600
    };

    /// Adds the subcommand to `app`; when it runs, its exit status goes to `status`.
    static void Register(CLI::App& app, int& status);
    /// Runs the command; returns the exit status.
    static int Run(const Options& options, std::ostream& out, std::ostream& err);
};

}  // namespace tumblix::levels
