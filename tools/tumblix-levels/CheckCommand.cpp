/*
 * Adds the check subcommand, which reads a level file, has LevelChecker test and prove it, and
 * prints what was found. Register only wires up the command line; the work happens in Run when
 * CLI11 calls the callback while parsing. Failures, the curve, solver times and a verdict go to
 * out, while read errors and the progress bar go to err.
 */
#include "tools/tumblix-levels/CheckCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iomanip>
#include <memory>

#include "game/levels/LevelFileError.h"
#include "tools/tumblix-levels/LevelChecker.h"
#include "tools/tumblix-levels/LevelFileIO.h"
#include "tools/tumblix-levels/ProgressBar.h"

namespace tumblix::levels {

void CheckCommand::Register(CLI::App& app, int& status) {
    // The callback runs after Register has returned, so the lambda shares ownership of the options
    // that CLI11 fills in. status is held by reference and must outlive the parse.
    auto options = std::make_shared<Options>();
    CLI::App* sub = app.add_subcommand(
        "check", "Check a level file against every rule, re-proving each optimum");
    sub->add_option("file", options->file, "Level file")->required();
    sub->add_option("--threads", options->threads, "Proving threads (0: one per hardware thread)")
        ->check(CLI::NonNegativeNumber);
    sub->add_option("--proof-seconds", options->proofSeconds,
                    "Proof budget of one level in seconds")
        ->check(CLI::PositiveNumber);
    // The help footer is built from the checker's own table, so a rule added there shows up here
    // without an edit.
    std::string rules = "Rules:";
    for (const LevelChecker::Rule& rule : LevelChecker::Rules())
        rules += std::string("\n  ") + rule.name + ": " + rule.meaning;
    sub->footer(rules);
    sub->callback([options, &status] { status = Run(*options, std::cout, std::cerr); });
}

int CheckCommand::Run(const Options& options, std::ostream& out, std::ostream& err) {
    std::vector<LevelInfo> levels;
    try {
        levels = LevelFileIO::Read(options.file);
    } catch (const LevelFileError& e) {
        err << "check: " << e.what() << std::endl;
        return 2;
    }
    out << "checking " << options.file << ": " << levels.size() << " levels" << std::endl;
    CheckOptions check;
    check.threads = options.threads;
    check.proofSeconds = options.proofSeconds;
    CheckResult result;
    {
        // The inner scope destroys the bar before the report is printed; check.progress points at
        // it and must not be used after the scope ends.
        ProgressBar progress(err, "proving", levels.size(), ProgressBar::StderrIsTerminal());
        check.progress = &progress;
        result = LevelChecker::Check(levels, check);
    }
    for (const CheckFailure& failure : result.failures)
        out << LevelChecker::Format(failure) << "\n";

    out << LevelChecker::FormatCurve(result);
    // These are sums over levels that may be proven in parallel, so the total can exceed the time
    // the command took.
    double proofs = 0, rules = 0, worst = 0;
    std::int32_t worstId = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        proofs += result.proofSeconds[i];
        rules += result.ruleSeconds[i];
        const double level = result.proofSeconds[i] + result.ruleSeconds[i];
        // The strict comparison keeps the first of equally slow levels; if no level took any time,
        // the printed id stays 0.
        if (level > worst) {
            worst = level;
            worstId = levels[i].Id;
        }
    }
    out << std::fixed << std::setprecision(2) << "proofs: " << result.proofNodes << " nodes, "
        << proofs + rules << " s of solver time (" << proofs << " s shortest lengths, " << rules
        << " s colour rule), slowest level " << worstId << " (" << worst << " s)\n";
    out << options.file << ": " << levels.size() << " levels, " << result.failures.size()
        << (result.failures.size() == 1 ? " failure" : " failures")
        << (result.sound() ? ": sound" : ": NOT sound") << std::endl;
    return result.sound() ? 0 : 1;
}

}  // namespace tumblix::levels
