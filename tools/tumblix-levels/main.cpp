// tumblix-levels: makes, proves, checks and measures the level file.
#include <CLI/CLI.hpp>

#include "tools/tumblix-levels/CheckCommand.h"
#include "tools/tumblix-levels/GenerateCommand.h"
#include "tools/tumblix-levels/MeasureCommand.h"
#include "tools/tumblix-levels/SolveCommand.h"

int main(int argc, char** argv) {
    CLI::App app{
        "tumblix-levels: level generator, exact solver, checker and the game's randomised solver"};
    // Exactly one subcommand per run: none, or two, is a parse error.
    app.require_subcommand(1);
    int status = 0;
    tumblix::levels::GenerateCommand::Register(app, status);
    tumblix::levels::SolveCommand::Register(app, status);
    tumblix::levels::CheckCommand::Register(app, status);
    tumblix::levels::MeasureCommand::Register(app, status);
    // Returns from main with CLI11's own exit code on a parse error or `--help`, so `status` is
    // returned only after a successful parse.
    CLI11_PARSE(app, argc, argv);
    return status;
}
