#include "tools/tumblix-levels/detail/HomeBound.h"

#include <algorithm>
#include <bit>

namespace tumblix::levels::detail {

// Why the bound never exceeds the moves a board still needs.
//
// Take any winning sequence. At its end every kind fills one tube, its home; distinct kinds
// have distinct homes, so the sequence fixes an assignment H of kinds to tubes. For a ball b of
// kind c in tube t, let m(b) be how often b moves:
//  (a) m(b) = 0 needs t = H(c) and only balls of kind c under b: a ball that never moves keeps
//      every ball under it in place too, and at the end they all share t with kind c.
//  (b) m(b) >= 2 when t = H(c) but some foreign ball lies under b: that ball must leave t,
//      which needs b gone first, and b must come back.
//  (c) m(b) >= 1 otherwise.
// So with gain(c, t) = (length of the bottom run of kind c in t) - (other balls of kind c in
// t), the moves are at least N - sum over c of gain(c, H(c)), N the number of balls.
//
// Waiting cycles. Call a ball of case (c) direct when it moves exactly once; it then lands in
// H(c) for good, and at that moment no foreign ball may still be in H(c) (it would be under b
// and could never leave). Draw an arc t -> u weighted by the number of balls in t whose kind
// has home u != t. Along a cycle t1 -> t2 -> ... -> tk -> t1 pick one such ball per arc, b_i in
// t_i: b_i is foreign in t_i (its home is t_{i+1}), so if all were direct, b_i would land after
// b_{i+1} left, for every i around the cycle - impossible. Each such choice of balls therefore
// holds a ball that moves at least twice. Cycles packed within the arc weights can be given
// disjoint balls, so the number of packed cycles adds to the count above (those balls are all
// of case (c), counted once so far). Any packing is a valid lower bound; a greedy one (shortest
// cycles first) is used.
//
// The bound is the minimum of this over H. Instead of every H, the search below covers a set
// that dominates them all: a kind is either given one of its tubes of positive gain, or it is
// "homeless" and gets an empty tube or a non-empty tube of gain <= 0 that is no other kind's
// home. Moving a homeless kind from a non-empty tube to an unused empty tube never raises the
// count (its gain there is 0, and the arcs into the old home go to a tube with no outgoing arcs,
// so no cycle is added), hence only assignments that fill the empty tubes first are tried.
// Branches whose optimistic count (best gains for kinds not yet placed, cycles of the arcs placed
// so far, which only grow) cannot beat the best found are cut.

namespace {

constexpr int kNone = 1 << 20;

}  // namespace

void HomeBound::Analyse(const PackedBoard& board, int tubeCount, int kinds) {
    tubeCount_ = tubeCount;
    kinds_ = kinds;
    balls_ = kinds * kTubeCapacity;
    emptyMask_ = 0;
    for (int c = 0; c < kinds; ++c) {
        kindTubes_[c] = 0;
        for (int t = 0; t < tubeCount; ++t) gain_[c][t] = 0;
    }
    for (int t = 0; t < tubeCount; ++t) {
        for (int c = 0; c < kinds; ++c) count_[t][c] = 0;
        const Tube tube = board[t];
        const int h = Height(tube);
        if (h == 0) {
            emptyMask_ |= 1u << t;
            continue;
        }
        const int bottom = KindAt(tube, 0);
        int run = 1;
        while (run < h && KindAt(tube, run) == bottom) ++run;
        for (int i = 0; i < h; ++i) {
            const int c = KindAt(tube, i);
            ++count_[t][c];
            --gain_[c][t];
            kindTubes_[c] |= 1u << t;
        }
        gain_[bottom][t] = static_cast<std::int8_t>(gain_[bottom][t] + 2 * run);
    }
    for (int c = 0; c < kinds; ++c) {
        positiveTubes_[c] = 0;
        maxGain_[c] = -kNone;
        spareGain_[c] = -kNone;
        for (int t = 0; t < tubeCount; ++t) {
            const int g = gain_[c][t];
            maxGain_[c] = std::max(maxGain_[c], g);
            if (g > 0) {
                positiveTubes_[c] |= 1u << t;
            } else {
                spareGain_[c] = std::max(spareGain_[c], g);
            }
        }
    }
}

int HomeBound::Quick(const PackedBoard& board, int tubeCount, int kinds) {
    Analyse(board, tubeCount, kinds);
    int bound = balls_;
    for (int c = 0; c < kinds; ++c) bound -= maxGain_[c];
    return bound;
}

int HomeBound::Full(const PackedBoard& board, int tubeCount, int kinds, int enough) {
    const int quick = Quick(board, tubeCount, kinds);
    if (quick >= enough) return quick;
    floor_ = quick;
    best_ = enough;
    usedMask_ = 0;
    positiveCount_ = 0;
    homelessCount_ = 0;
    for (int t = 0; t < tubeCount; ++t) {
        for (int u = 0; u < tubeCount; ++u) arcs_[t][u] = 0;
    }
    int homelessOptimism = 0;
    for (int c = 0; c < kinds; ++c) {
        if (positiveTubes_[c] != 0) {
            positive_[positiveCount_++] = c;
        } else {
            homeless_[homelessCount_++] = c;
            homelessOptimism += spareGain_[c];
        }
    }
    // Kinds with fewer choices first, so the search narrows early.
    std::sort(positive_, positive_ + positiveCount_, [&](int a, int b) {
        const int pa = std::popcount(positiveTubes_[a]), pb = std::popcount(positiveTubes_[b]);
        return pa != pb ? pa < pb : a < b;
    });
    optimisticRest_[positiveCount_] = homelessOptimism;
    for (int i = positiveCount_ - 1; i >= 0; --i) {
        optimisticRest_[i] = optimisticRest_[i + 1] + maxGain_[positive_[i]];
    }
    AssignPositive(0, 0, 0);
    return std::max(quick, best_);
}

void HomeBound::AssignPositive(int index, int gainSum, int cycles) {
    if (best_ <= floor_) return;
    if (index == positiveCount_) {
        const int homeless = homelessCount_;
        const int empties = std::popcount(emptyMask_);
        const std::uint32_t all = (1u << tubeCount_) - 1;
        const int spares = std::popcount(all & ~emptyMask_ & ~usedMask_);
        const int forced = std::max(0, homeless - empties);
        if (forced > spares) return;
        // gainSum holds the optimistic gains of the homeless kinds still to place.
        AssignHomeless(0, forced, gainSum, cycles);
        return;
    }
    const int c = positive_[index];
    // Own tubes by falling gain, then the homeless choice.
    int options[kMaxTubes];
    int optionCount = 0;
    for (std::uint32_t m = positiveTubes_[c] & ~usedMask_; m != 0; m &= m - 1) {
        options[optionCount++] = std::countr_zero(m);
    }
    std::sort(options, options + optionCount, [&](int a, int b) {
        return gain_[c][a] != gain_[c][b] ? gain_[c][a] > gain_[c][b] : a < b;
    });
    for (int k = 0; k < optionCount && best_ > floor_; ++k) {
        const int u = options[k];
        const int newGain = gainSum + gain_[c][u];
        if (balls_ - (newGain + optimisticRest_[index + 1]) + cycles >= best_) continue;
        usedMask_ |= 1u << u;
        AddArcs(c, u, 1);
        const int newCycles = std::max(cycles, PackCycles());
        if (balls_ - (newGain + optimisticRest_[index + 1]) + newCycles < best_) {
            AssignPositive(index + 1, newGain, newCycles);
        }
        AddArcs(c, u, -1);
        usedMask_ &= ~(1u << u);
    }
    if (best_ <= floor_) return;
    const int newGain = gainSum + spareGain_[c];
    if (spareGain_[c] > -kNone &&
        balls_ - (newGain + optimisticRest_[index + 1]) + cycles < best_) {
        homeless_[homelessCount_++] = c;
        AssignPositive(index + 1, newGain, cycles);
        --homelessCount_;
    }
}

void HomeBound::AssignHomeless(int index, int toSpares, int gainSum, int cycles) {
    if (best_ <= floor_) return;
    if (index == homelessCount_) {
        best_ = std::min(best_, balls_ - gainSum + cycles);
        return;
    }
    const int c = homeless_[index];
    const int left = homelessCount_ - index;
    if (toSpares < left) {
        // An empty tube: gain 0, and no arcs that could close a cycle.
        const int newGain = gainSum - spareGain_[c];
        if (balls_ - newGain + cycles < best_) AssignHomeless(index + 1, toSpares, newGain, cycles);
    }
    if (toSpares == 0) return;
    const std::uint32_t all = (1u << tubeCount_) - 1;
    for (std::uint32_t m = all & ~emptyMask_ & ~usedMask_ & ~positiveTubes_[c];
         m != 0 && best_ > floor_; m &= m - 1) {
        const int p = std::countr_zero(m);
        const int newGain = gainSum - spareGain_[c] + gain_[c][p];
        if (balls_ - newGain + cycles >= best_) continue;
        usedMask_ |= 1u << p;
        AddArcs(c, p, 1);
        const int newCycles = std::max(cycles, PackCycles());
        if (balls_ - newGain + newCycles < best_) {
            AssignHomeless(index + 1, toSpares - 1, newGain, newCycles);
        }
        AddArcs(c, p, -1);
        usedMask_ &= ~(1u << p);
    }
}

void HomeBound::AddArcs(int kind, int home, int sign) {
    for (std::uint32_t m = kindTubes_[kind] & ~(1u << home); m != 0; m &= m - 1) {
        const int t = std::countr_zero(m);
        arcs_[t][home] = static_cast<std::uint8_t>(arcs_[t][home] + sign * count_[t][kind]);
    }
}

int HomeBound::PackCycles() {
    const int n = tubeCount_;
    int total = 0;
    for (int a = 0; a < n; ++a) {
        for (int b = 0; b < n; ++b) scratch_[a][b] = arcs_[a][b];
    }
    // Two-tube cycles, each pair on its own.
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            const int m = std::min(scratch_[a][b], scratch_[b][a]);
            if (m == 0) continue;
            scratch_[a][b] = static_cast<std::uint8_t>(scratch_[a][b] - m);
            scratch_[b][a] = static_cast<std::uint8_t>(scratch_[b][a] - m);
            total += m;
        }
    }
    // Then repeatedly the shortest remaining cycle.
    while (true) {
        std::uint32_t out[kMaxTubes], in[kMaxTubes];
        for (int a = 0; a < n; ++a) out[a] = in[a] = 0;
        for (int a = 0; a < n; ++a) {
            for (int b = 0; b < n; ++b) {
                if (scratch_[a][b] != 0) {
                    out[a] |= 1u << b;
                    in[b] |= 1u << a;
                }
            }
        }
        int bestLength = kNone;
        int bestCycle[kMaxTubes + 1];
        for (int s = 0; s < n; ++s) {
            if (out[s] == 0 || in[s] == 0) continue;
            int parent[kMaxTubes];
            std::uint32_t frontier = out[s];
            std::uint32_t seen = frontier | (1u << s);
            for (std::uint32_t m = frontier; m != 0; m &= m - 1) parent[std::countr_zero(m)] = s;
            int length = 1;
            while (frontier != 0 && length + 1 < bestLength) {
                if (const std::uint32_t back = frontier & in[s]; back != 0) {
                    // Cycle s -> ... -> v -> s: walk the parents back from v.
                    int path[kMaxTubes + 1];
                    int nodes = 0;
                    for (int v = std::countr_zero(back); v != s; v = parent[v]) path[nodes++] = v;
                    path[nodes++] = s;
                    for (int k = 0; k < nodes; ++k) bestCycle[k] = path[nodes - 1 - k];
                    bestCycle[nodes] = s;
                    bestLength = nodes;
                    break;
                }
                std::uint32_t next = 0;
                for (std::uint32_t m = frontier; m != 0; m &= m - 1) {
                    const int v = std::countr_zero(m);
                    for (std::uint32_t w = out[v] & ~seen & ~next; w != 0; w &= w - 1) {
                        parent[std::countr_zero(w)] = v;
                        next |= w & -w;
                    }
                }
                seen |= next;
                frontier = next;
                ++length;
            }
        }
        if (bestLength == kNone) break;
        int m = kNone;
        for (int k = 0; k < bestLength; ++k) {
            m = std::min<int>(m, scratch_[bestCycle[k]][bestCycle[k + 1]]);
        }
        for (int k = 0; k < bestLength; ++k) {
            scratch_[bestCycle[k]][bestCycle[k + 1]] =
                static_cast<std::uint8_t>(scratch_[bestCycle[k]][bestCycle[k + 1]] - m);
        }
        total += m;
    }
    return total;
}

}  // namespace tumblix::levels::detail
