#include "game/levels/SolverPlayout.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "game/rules/LevelRules.h"
#include "game/util/ShuffleListExtensions.h"

namespace tumblix {

namespace {

// Fills `out` with the indices of the tubes that satisfy `pred`, in list order.
template <class Pred>
void Collect(const std::vector<TubeInfo>& tubes, std::vector<std::size_t>& out, Pred pred) {
    out.clear();
    for (std::size_t i = 0; i < tubes.size(); ++i)
        if (pred(i, tubes[i])) out.push_back(i);
}

}  // namespace

SolverPlayout::SolverPlayout(const LevelInfo& level, engine::RandomState& random)
    : random_(random) {
    Reset(level);
}

void SolverPlayout::Reset(const LevelInfo& level) {
    const std::size_t total = level.BallList.size() + kSpareTubeCount;
    tubes_.resize(total);
    for (std::size_t i = 0; i < total; ++i) {
        TubeInfo& tube = tubes_[i];
        tube.tubeId = static_cast<std::int32_t>(i + 1);
        tube.ballList.clear();
        if (i < level.BallList.size())
            tube.ballList.assign(level.BallList[i].begin(), level.BallList[i].end());
        tube.Refresh();
    }
    kinds_.clear();
    for (const TubeInfo& tube : tubes_)
        kinds_.insert(kinds_.end(), tube.ballList.begin(), tube.ballList.end());
    std::sort(kinds_.begin(), kinds_.end());
    kinds_.erase(std::unique(kinds_.begin(), kinds_.end()), kinds_.end());
    tops_.resize(total);
    topCount_.assign(kinds_.size(), 0);
    sortedCount_ = 0;
    for (std::size_t i = 0; i < total; ++i) {
        tops_[i] = tubes_[i].IsEmpty() ? -1 : KindIndex(tubes_[i].GetBallOnTop());
        if (tops_[i] >= 0) ++topCount_[static_cast<std::size_t>(tops_[i])];
        if (Sorted(tubes_[i])) ++sortedCount_;
    }
    count_ = 0;
    won_ = false;
    lastStep_ = StepKind::NoMove;
}

bool SolverPlayout::Step() {
    // A: the one-kind stacks that are not yet complete.
    Collect(tubes_, oneKind_,
            [](std::size_t, const TubeInfo& t) { return t.hasSameBalls && !t.isCompleted; });
    lastStep_ = oneKind_.empty() ? FreeMove() : PairOrFallback();
    // E: every iteration counts, a move or not.
    ++count_;
    won_ = sortedCount_ == tubes_.size();
    return won_;
}

int SolverPlayout::Run(int maxIterations) {
    while (count_ < maxIterations)
        if (Step()) return count_;
    return -1;
}

SolverPlayout::StepKind SolverPlayout::PairOrFallback() {
    // B.1: pick one-kind stacks at random until one has a partner showing the same top ball.
    while (!oneKind_.empty()) {
        std::size_t t = ShuffleListExtensions::RandomItem(oneKind_, random_);
        const int kind = tops_[t];
        if (topCount_[static_cast<std::size_t>(kind)] < 2) {  // no other tube shows this ball
            oneKind_.erase(std::find(oneKind_.begin(), oneKind_.end(), t));
            continue;
        }
        candidates_.clear();
        for (std::size_t i = 0; i < tops_.size(); ++i)
            if (tops_[i] == kind && i != t) candidates_.push_back(i);
        std::size_t s = ShuffleListExtensions::RandomItem(candidates_, random_);
        // The shorter one-kind stack gives its ball to the longer one.
        if (tubes_[t].hasSameBalls && tubes_[s].hasSameBalls &&
            tubes_[t].ballList.size() < tubes_[s].ballList.size())
            std::swap(s, t);
        MoveTop(s, t);
        return StepKind::Pairing;
    }

    // B.2: no pair anywhere. A mixed tube gives its top ball to the first empty tube, else to
    // another mixed tube with room, else to any other tube with room.
    Collect(tubes_, choice_,
            [](std::size_t, const TubeInfo& t) { return !t.IsEmpty() && !t.hasSameBalls; });
    const std::size_t s = ShuffleListExtensions::RandomItem(choice_, random_);
    auto firstEmpty =
        std::find_if(tubes_.begin(), tubes_.end(), [](const TubeInfo& t) { return t.IsEmpty(); });
    std::size_t t = 0;
    if (firstEmpty != tubes_.end()) {
        t = static_cast<std::size_t>(firstEmpty - tubes_.begin());
    } else {
        Collect(tubes_, candidates_, [&](std::size_t i, const TubeInfo& tube) {
            return i != s && !tube.hasSameBalls && tube.HasAvailableSlot();
        });
        if (candidates_.empty())
            Collect(tubes_, candidates_, [&](std::size_t i, const TubeInfo& tube) {
                return i != s && tube.HasAvailableSlot();
            });
        if (candidates_.empty()) {
            engine::Log::Error("Aha");
            return StepKind::NoMove;
        }
        t = ShuffleListExtensions::RandomItem(candidates_, random_);
    }
    MoveTop(s, t);
    return StepKind::Fallback;
}

SolverPlayout::StepKind SolverPlayout::FreeMove() {
    // C: any ball onto any other tube with room.
    Collect(tubes_, choice_, [](std::size_t, const TubeInfo& t) { return !t.IsEmpty(); });
    const std::size_t s = ShuffleListExtensions::RandomItem(choice_, random_);
    Collect(tubes_, candidates_,
            [&](std::size_t i, const TubeInfo& tube) { return i != s && tube.HasAvailableSlot(); });
    const std::size_t t = ShuffleListExtensions::RandomItem(candidates_, random_);
    MoveTop(s, t);
    return StepKind::Free;
}

int SolverPlayout::KindIndex(std::int32_t ballId) const {
    return static_cast<int>(std::lower_bound(kinds_.begin(), kinds_.end(), ballId) -
                            kinds_.begin());
}

void SolverPlayout::MoveTop(std::size_t source, std::size_t target) {
    TubeInfo& from = tubes_[source];
    TubeInfo& to = tubes_[target];
    sortedCount_ -= static_cast<std::size_t>(Sorted(from)) + static_cast<std::size_t>(Sorted(to));
    if (tops_[target] >= 0) --topCount_[static_cast<std::size_t>(tops_[target])];
    const int kind = tops_[source];
    const std::int32_t ball = from.GetBallOnTop();
    from.RemoveBall();
    to.AddBall(ball);
    sortedCount_ += static_cast<std::size_t>(Sorted(from)) + static_cast<std::size_t>(Sorted(to));
    // The moved ball stays on top somewhere, so its kind's count is unchanged.
    tops_[target] = kind;
    tops_[source] = from.IsEmpty() ? -1 : KindIndex(from.GetBallOnTop());
    if (tops_[source] >= 0) ++topCount_[static_cast<std::size_t>(tops_[source])];
}

}  // namespace tumblix
