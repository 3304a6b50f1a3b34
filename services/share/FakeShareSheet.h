#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "services/share/IShareSheet.h"

namespace services::share {

/// Share sheet for tests: keeps every intent it was asked to show, and answers at once with
/// `answer` (or keeps the callback for Answer() when `answer` is none).
class FakeShareSheet final : public IShareSheet {
  public:
    void Share(const ShareIntent& intent, std::function<void(bool)> done) override {
        intents.push_back(intent);
        if (answer) {
            if (done) done(*answer);
        } else {
            waiting.push_back(std::move(done));
        }
    }

    /// Answers the oldest share that waits.
    void Answer(bool shared) {
        if (waiting.empty()) return;
        auto done = std::move(waiting.front());
        waiting.erase(waiting.begin());
        if (done) done(shared);
    }

    std::vector<ShareIntent> intents;
    /// What every share answers at once; none: the shares wait for Answer(). Default: shared.
    std::optional<bool> answer = true;
    std::vector<std::function<void(bool)>> waiting;
};

}  // namespace services::share
