/*
 * Draws a text progress line with count, percentage and elapsed seconds. The constructor,
 * Advance() and Finish() each take the mutex and then call Draw(), which writes only when the
 * visible step has changed. Once finished, the bar ignores further calls, so the destructor can
 * call Finish() again.
 */
#include "tools/tumblix-levels/ProgressBar.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace tumblix::levels {

ProgressBar::ProgressBar(std::ostream& out, std::string label, std::size_t total, bool interactive)
    : out_(out),
      label_(std::move(label)),
      total_(total),
      interactive_(interactive),
      start_(std::chrono::steady_clock::now()) {
    std::lock_guard lock(mutex_);
    Draw();
}

ProgressBar::~ProgressBar() {
    Finish();
}

bool ProgressBar::StderrIsTerminal() {
    return isatty(fileno(stderr)) != 0;
}

void ProgressBar::Advance(std::size_t items) {
    std::lock_guard lock(mutex_);
    if (finished_) return;
    // Clamped so that surplus items cannot push the bar past 100%.
    done_ = std::min(total_, done_ + items);
    Draw();
}

void ProgressBar::Finish() {
    std::lock_guard lock(mutex_);
    if (finished_) return;
    done_ = total_;
    Draw();
    if (interactive_) out_ << '\n';
    out_.flush();
    finished_ = true;
}

// The caller must hold mutex_, as Draw() takes no lock itself.
void ProgressBar::Draw() {
    const int percent = total_ == 0 ? 100 : static_cast<int>(done_ * 100 / total_);
    // At 37% this gives 37 on a terminal and 3 in a log; lastShown_ starts at -1, so the first
    // draw always passes.
    const int shown = interactive_ ? percent : percent / 10;
    if (shown == lastShown_) return;
    lastShown_ = shown;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    constexpr int kWidth = 30;
    // Rounds down: 50% fills 15 of the 30 cells, 99% fills 29.
    const int filled = percent * kWidth / 100;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(kWidth - filled), '-');
    char line[160];
    std::snprintf(line, sizeof line, "%s [%s] %zu/%zu %3d%% %.0fs", label_.c_str(), bar.c_str(),
                  done_, total_, percent, seconds);
    if (interactive_)
        out_ << '\r' << line << std::flush;
    else
        out_ << line << '\n' << std::flush;
}

}  // namespace tumblix::levels
