#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <ostream>
#include <string>

namespace tumblix::levels {

/// A progress bar for long work, on a stream (normally stderr). On a terminal it redraws one
/// line in place; elsewhere (logs, CI) it writes a line at every tenth of the work. Advance()
/// may be called from several threads.
class ProgressBar {
  public:
    /// A bar over `total` items of work, written to `out` with `label` in front. When
    /// `interactive` is true the bar redraws in place.
    ProgressBar(std::ostream& out, std::string label, std::size_t total, bool interactive);
    /// Finishes the bar if Finish() was not called.
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    /// Counts `items` more items as done and redraws when the shown figure changes.
    void Advance(std::size_t items = 1);
    /// Draws the full bar and ends its line.
    void Finish();
    /// True when stderr is a terminal (the usual choice for `interactive`).
    static bool StderrIsTerminal();

  private:
    void Draw();

    std::ostream& out_;
    std::string label_;
    std::size_t total_;
    std::size_t done_ = 0;
    bool interactive_;
    bool finished_ = false;
    int lastShown_ = -1;  // percent (interactive) or tenth (log) last drawn
    std::chrono::steady_clock::time_point start_;
    std::mutex mutex_;
};

}  // namespace tumblix::levels
