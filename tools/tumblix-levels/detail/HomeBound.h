#pragma once

#include <cstdint>

#include "tools/tumblix-levels/detail/PackedBoard.h"

namespace tumblix::levels::detail {

/// The solver's admissible lower bound on the moves a board still needs (see HomeBound.cpp for
/// the argument). Holds scratch space, so one instance serves one thread.
class HomeBound {
  public:
    /// The quick bound: every ball moves at least once except a bottom run that can stay, and a
    /// ball of a kind lying above a foreign ball in its kind's home moves twice; homes chosen
    /// per kind, independently.
    int Quick(const PackedBoard& board, int tubeCount, int kinds);
    /// The full bound: minimum over the possible assignments of home tubes to kinds of the
    /// quick count plus the moves forced by cycles of tubes waiting on each other. Never below
    /// Quick(). Work stops early once the result is known to reach `enough` (the result is
    /// then at least `enough` but may be less than the full value).
    int Full(const PackedBoard& board, int tubeCount, int kinds, int enough = 1 << 20);

  private:
    void Analyse(const PackedBoard& board, int tubeCount, int kinds);
    void AssignPositive(int index, int gainSum, int cycles);
    void AssignHomeless(int index, int toSpares, int gainSum, int cycles);
    void AddArcs(int kind, int home, int sign);
    int PackCycles();

    int tubeCount_ = 0;
    int kinds_ = 0;
    int balls_ = 0;
    int best_ = 0;
    int floor_ = 0;
    int enough_ = 0;
    std::uint32_t emptyMask_ = 0;
    std::uint32_t usedMask_ = 0;
    std::uint8_t count_[kMaxTubes][kMaxKinds] = {};
    std::int8_t gain_[kMaxKinds][kMaxTubes] = {};
    std::uint32_t kindTubes_[kMaxKinds] = {};
    std::uint32_t positiveTubes_[kMaxKinds] = {};
    int maxGain_[kMaxKinds] = {};
    int spareGain_[kMaxKinds] = {};
    int positive_[kMaxKinds] = {};
    int positiveCount_ = 0;
    int optimisticRest_[kMaxKinds + 1] = {};
    int homeless_[kMaxKinds] = {};
    int homelessCount_ = 0;
    std::uint8_t arcs_[kMaxTubes][kMaxTubes] = {};
    std::uint8_t scratch_[kMaxTubes][kMaxTubes] = {};
};

}  // namespace tumblix::levels::detail
