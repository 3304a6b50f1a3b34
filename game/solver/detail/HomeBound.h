#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/solver/detail/PackedBoard.h"

namespace tumblix::levels::detail {

/// The solver's admissible lower bound on the moves a board still needs (see HomeBound.cpp for
/// the argument). Holds scratch space, so one instance serves one thread.
class HomeBound {
  public:
    /// A home tube per kind, by tube index.
    using Homes = std::array<std::uint8_t, kMaxKinds>;

    /// The quick bound: every ball moves at least once except a bottom run that can stay, and a
    /// ball of a kind lying above a foreign ball in its kind's home moves twice; homes chosen
    /// per kind, independently.
    int Quick(const PackedBoard& board, int tubeCount, int kinds);
    /// The full bound: minimum over the possible assignments of home tubes to kinds of the
    /// quick count plus the moves forced by cycles of tubes waiting on each other. Never below
    /// Quick(). Work stops early once the result is known to reach `enough` (the result is
    /// then at least `enough` but may be less than the full value).
    /// When the result is below `enough` and `witness` is given, it receives the homes that
    /// gave the result.
    int Full(const PackedBoard& board, int tubeCount, int kinds, int enough = 1 << 20,
             Homes* witness = nullptr);
    /// Full() started from a known assignment: `hint` (distinct tubes, e.g. the homes that
    /// served the parent board) is evaluated first, exactly as a complete assignment of the
    /// search, and its value caps the search, which then only looks for better assignments.
    /// When that value is at most `known` (a lower bound the caller already has), the search is
    /// skipped and the result is at most `known`: nothing better can come of it. The result is
    /// never above Full() of the same board (it is the least of Full()'s own value and one
    /// assignment's lower bound), so it stays admissible.
    int FullFrom(const PackedBoard& board, int tubeCount, int kinds, const Homes& hint, int known,
                 int enough, Homes* witness);
    /// The value Full() gives the one complete assignment `homes` (distinct tubes): its count
    /// with the exact least cut of its waiting cycles. Any assignment's value is at least
    /// Full()'s minimum over assignments. Once the count with the packed cycles reaches
    /// `enough`, that is returned (at least `enough`, at most the value).
    int Value(const PackedBoard& board, int tubeCount, int kinds, const Homes& homes,
              int enough = 1 << 20);
    /// The count of Full() for the one assignment `homes` (any tube order): not a lower bound,
    /// but an upper limit on what Full() can give for a board where those homes are sensible,
    /// cheap enough to rank many boards.
    int Score(const PackedBoard& board, int tubeCount, int kinds, const Homes& homes);
    /// An assignment with its value (Value()).
    struct Scored {
        Homes homes;
        std::uint8_t value;
    };
    /// Every assignment Full() searches whose value is below `below`, into `out` (cleared
    /// first), at most `cap` of them. Returns false when there were more than `cap` or the
    /// deadline passed (`out` is then incomplete). Full() searches a set of assignments that
    /// dominates all others (see HomeBound.cpp), so any assignment not collected here has a
    /// value of at least `below`, or is dominated by one that does: the search uses this to
    /// bound the boards one move away (ExactSolver.cpp).
    bool Collect(const PackedBoard& board, int tubeCount, int kinds, int below, std::size_t cap,
                 std::vector<Scored>& out);
    /// Full() gives up past this moment and returns Quick() instead; default: never.
    void SetDeadline(std::chrono::steady_clock::time_point deadline) { deadline_ = deadline; }
    /// True when the last Full() gave up at the deadline.
    bool Aborted() const { return aborted_; }

  private:
    // Full()'s search over assignments, its caller having set best_ (and bestHomes_).
    int Search(int quick, int enough, Homes* witness);
    // Value() on a board already analysed.
    int ValueAnalysed(const Homes& homes, int enough);
    void Analyse(const PackedBoard& board, int tubeCount, int kinds);
    void AssignPositive(int index, int gainSum, int cycles);
    void AssignHomeless(int index, int toSpares, int gainSum, int cycles);
    // Makes `home` the home of `kind` on top of the homes placed so far: adds its arcs and
    // returns how many more waiting cycles could be packed. Undo() takes it back.
    int PlaceHome(int kind, int home);
    // Takes a tube as a home / gives it back, keeping usedHits_ up to date.
    void Use(int tube);
    void Unuse(int tube);
    // Sets an arc weight in work_, remembering the old one.
    void SetArc(int from, int to, int weight);
    // Restores work_ to when undoTop_ was `mark`.
    void Undo(int mark);
    // Least total weight of arcs whose removal leaves no cycle, for the homes in current_ of
    // the kinds in `kindMask`; a strongly connected part too large to try every order counts
    // as 0.
    int ExactCut(std::uint32_t kindMask) const;

    int tubeCount_ = 0;
    int kinds_ = 0;
    int balls_ = 0;
    int best_ = 0;
    int floor_ = 0;
    std::uint32_t emptyMask_ = 0;
    std::uint32_t usedMask_ = 0;
    std::uint32_t placedKinds_ = 0;
    std::uint8_t count_[kMaxTubes][kMaxKinds] = {};
    std::int8_t gain_[kMaxKinds][kMaxTubes] = {};
    std::uint32_t kindTubes_[kMaxKinds] = {};
    std::uint32_t kindsIn_[kMaxTubes] = {};
    // Per kind: tubes holding it, and how many of those are taken as homes.
    int tubesWith_[kMaxKinds] = {};
    int usedHits_[kMaxKinds] = {};
    std::uint32_t positiveTubes_[kMaxKinds] = {};
    int maxGain_[kMaxKinds] = {};
    int spareGain_[kMaxKinds] = {};
    int positive_[kMaxKinds] = {};
    int positiveCount_ = 0;
    int optimisticRest_[kMaxKinds + 1] = {};
    Homes current_ = {};
    Homes bestHomes_ = {};
    int homeless_[kMaxKinds] = {};
    int homelessCount_ = 0;
    // Arc weights between tubes, and per tube the set of tubes its arcs of weight > 0 reach.
    struct Layer {
        std::uint8_t weight[kMaxTubes][kMaxTubes] = {};
        std::uint16_t out[kMaxTubes] = {};
    };
    // Arcs of the homes placed so far, less the cycles packed.
    Layer work_;
    // Old arc weights, newest last: each placement adds at most its kBallsPerKind arcs plus one
    // entry per unit of weight its cycles take, and the weights sum to at most the balls on the
    // board (kMaxKinds * kTubeCapacity); the room below is well above that sum.
    struct Change {
        std::uint8_t from, to, weight;
    };
    Change undo_[kBallsPerKind * kMaxKinds * kTubeCapacity * 2];
    int undoTop_ = 0;
    std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::time_point::max();
    std::uint64_t workCount_ = 0;
    bool aborted_ = false;
    // Where Collect() puts what it finds; null while Full() looks for the minimum.
    std::vector<Scored>* collected_ = nullptr;
    std::size_t collectCap_ = 0;
    bool overflow_ = false;
};

}  // namespace tumblix::levels::detail
