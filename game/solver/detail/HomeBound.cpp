#include "game/solver/detail/HomeBound.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>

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
// holds a ball that moves at least twice. Let F be the arcs all of whose balls move twice: a
// cycle with no arc in F would allow one direct ball per arc, so F meets every cycle, and the
// extra moves are at least the least total weight of such an arc set. That minimum is computed
// exactly (trying every order of each strongly connected part) once all homes are fixed; while
// homes are still being placed, cycles packed within the arc weights (a greedy packing, shortest
// through the newest home first) stand for it: F holds an arc of each packed cycle, and the
// packed cycles together use at most the weight of each arc, so w(F) is at least their number.
//
// The bound is the minimum of this over H. Instead of every H, the search below covers a set
// that dominates them all: a kind is either given one of its tubes of positive gain, or it is
// "homeless" and gets an empty tube or a non-empty tube of gain <= 0 that is no other kind's
// home. Moving a homeless kind from a non-empty tube to an unused empty tube never raises the
// count (its gain there is 0, and the arcs into the old home go to a tube with no outgoing arcs,
// so no cycle is added), hence only assignments that fill the empty tubes first are tried.
// Branches whose optimistic count (best gains for kinds not yet placed, cycles of the arcs placed
// so far, which only grow) cannot beat the best found are cut.
//
// Quick() takes for every kind its best tube on its own, ignoring that homes must differ and
// ignoring the cycles, so it is never above that minimum.

namespace {

constexpr int kNone = 1 << 20;
// Largest strongly connected part whose least cut is computed exactly (2^n work).
constexpr int kExactCutLimit = 11;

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
        kindsIn_[t] = 0;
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
            kindsIn_[t] |= 1u << c;
        }
        gain_[bottom][t] = static_cast<std::int8_t>(gain_[bottom][t] + 2 * run);
    }
    for (int c = 0; c < kinds; ++c) {
        tubesWith_[c] = std::popcount(kindTubes_[c]);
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

int HomeBound::Score(const PackedBoard& board, int tubeCount, int kinds, const Homes& homes) {
    Analyse(board, tubeCount, kinds);
    work_ = Layer{};
    undoTop_ = 0;
    int score = balls_;
    for (int c = 0; c < kinds; ++c) {
        score -= gain_[c][homes[c]];
        score += PlaceHome(c, homes[c]);
    }
    return score;
}

int HomeBound::ValueAnalysed(const Homes& homes, int enough) {
    work_ = Layer{};
    undoTop_ = 0;
    int value = balls_;
    int cycles = 0;
    std::uint32_t kindMask = 0;
    for (int c = 0; c < kinds_; ++c) {
        value -= gain_[c][homes[c]];
        current_[c] = homes[c];
        kindMask |= 1u << c;
        cycles += PlaceHome(c, homes[c]);
    }
    if (value + cycles >= enough) return value + cycles;
    return value + std::max(cycles, ExactCut(kindMask));
}

int HomeBound::Value(const PackedBoard& board, int tubeCount, int kinds, const Homes& homes,
                     int enough) {
    Analyse(board, tubeCount, kinds);
    return ValueAnalysed(homes, enough);
}

int HomeBound::Full(const PackedBoard& board, int tubeCount, int kinds, int enough,
                    Homes* witness) {
    const int quick = Quick(board, tubeCount, kinds);
    if (quick >= enough) return quick;
    best_ = enough;
    return Search(quick, enough, witness);
}

int HomeBound::FullFrom(const PackedBoard& board, int tubeCount, int kinds, const Homes& hint,
                        int known, int enough, Homes* witness) {
    const int quick = Quick(board, tubeCount, kinds);
    if (quick >= enough) return quick;
    aborted_ = false;
    const int start = ValueAnalysed(hint, 1 << 20);
    if (start <= std::max(quick, known)) {
        // The search could only find a value at most `start`, which the caller knows already.
        if (witness != nullptr && start < enough) *witness = hint;
        return std::max(quick, std::min(start, enough));
    }
    best_ = std::min(enough, start);
    bestHomes_ = hint;
    return Search(quick, enough, witness);
}

bool HomeBound::Collect(const PackedBoard& board, int tubeCount, int kinds, int below,
                        std::size_t cap, std::vector<Scored>& out) {
    out.clear();
    const int quick = Quick(board, tubeCount, kinds);
    if (quick >= below) return true;
    best_ = below;
    collected_ = &out;
    collectCap_ = cap;
    overflow_ = false;
    Search(quick, below, nullptr);
    collected_ = nullptr;
    // After an overflow best_ sits at the floor, so an empty-handed search cannot be told
    // from it: report both as failures.
    return !overflow_ && !aborted_;
}

int HomeBound::Search(int quick, int enough, Homes* witness) {
    floor_ = quick;
    usedMask_ = 0;
    for (int c = 0; c < kinds_; ++c) usedHits_[c] = 0;
    placedKinds_ = 0;
    positiveCount_ = 0;
    homelessCount_ = 0;
    work_ = Layer{};
    undoTop_ = 0;
    int homelessOptimism = 0;
    for (int c = 0; c < kinds_; ++c) {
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
    aborted_ = false;
    AssignPositive(0, 0, 0);
    if (aborted_) return quick;
    if (witness != nullptr && best_ < enough) *witness = bestHomes_;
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
        Use(u);
        current_[c] = static_cast<std::uint8_t>(u);
        placedKinds_ |= 1u << c;
        const int mark = undoTop_;
        const int newCycles = cycles + PlaceHome(c, u);
        if (balls_ - (newGain + optimisticRest_[index + 1]) + newCycles < best_) {
            AssignPositive(index + 1, newGain, newCycles);
        }
        Undo(mark);
        placedKinds_ &= ~(1u << c);
        Unuse(u);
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
        if (balls_ - gainSum + cycles >= best_) return;
        // A complete assignment: the exact least number of arcs to cut beats any packing.
        const int value = balls_ - gainSum + std::max(cycles, ExactCut(placedKinds_));
        if (value >= best_) return;
        if (collected_ == nullptr) {
            best_ = value;
            bestHomes_ = current_;
        } else if (collected_->size() < collectCap_) {
            collected_->push_back({current_, static_cast<std::uint8_t>(value)});
        } else {
            // Too many to be worth keeping: stop the search (best_ at the floor stops every
            // branch).
            overflow_ = true;
            best_ = floor_;
        }
        return;
    }
    const std::uint32_t all = (1u << tubeCount_) - 1;
    const std::uint32_t spares = all & ~emptyMask_ & ~usedMask_;
    // Next the kind with most balls in tubes already taken as homes, then in most tubes: its
    // arcs are the likeliest to close cycles at once, which prunes early.
    int pick = index;
    int bestKey = -1;
    for (int j = index; j < homelessCount_; ++j) {
        const int c = homeless_[j];
        const int key = 16 * usedHits_[c] + tubesWith_[c];
        if (key > bestKey) {
            bestKey = key;
            pick = j;
        }
    }
    std::swap(homeless_[index], homeless_[pick]);
    const int c = homeless_[index];
    const int left = homelessCount_ - index;
    if (toSpares < left) {
        // An empty tube: gain 0, and no arcs that could close a cycle.
        const int newGain = gainSum - spareGain_[c];
        if (balls_ - newGain + cycles < best_) {
            const int e = std::countr_zero(emptyMask_ & ~usedMask_);
            Use(e);
            current_[c] = static_cast<std::uint8_t>(e);
            placedKinds_ |= 1u << c;
            AssignHomeless(index + 1, toSpares, newGain, cycles);
            placedKinds_ &= ~(1u << c);
            Unuse(e);
        }
    }
    if (toSpares > 0) {
        for (std::uint32_t m = spares & ~positiveTubes_[c]; m != 0 && best_ > floor_; m &= m - 1) {
            const int p = std::countr_zero(m);
            const int newGain = gainSum - spareGain_[c] + gain_[c][p];
            if (balls_ - newGain + cycles >= best_) continue;
            Use(p);
            current_[c] = static_cast<std::uint8_t>(p);
            placedKinds_ |= 1u << c;
            const int mark = undoTop_;
            const int newCycles = cycles + PlaceHome(c, p);
            if (balls_ - newGain + newCycles < best_) {
                AssignHomeless(index + 1, toSpares - 1, newGain, newCycles);
            }
            Undo(mark);
            placedKinds_ &= ~(1u << c);
            Unuse(p);
        }
    }
    std::swap(homeless_[index], homeless_[pick]);
}

int HomeBound::ExactCut(std::uint32_t kindMask) const {
    // Arcs of the kinds in the mask.
    std::uint8_t w[kMaxTubes][kMaxTubes] = {};
    std::uint32_t out[kMaxTubes] = {};
    for (int c = 0; c < kinds_; ++c) {
        if (!(kindMask >> c & 1u)) continue;
        const int home = current_[c];
        for (std::uint32_t m = kindTubes_[c] & ~(1u << home); m != 0; m &= m - 1) {
            const int t = std::countr_zero(m);
            w[t][home] = static_cast<std::uint8_t>(w[t][home] + count_[t][c]);
            out[t] |= 1u << home;
        }
    }
    // Tubes on some cycle: those that reach themselves.
    std::uint32_t reach[kMaxTubes];
    for (int v = 0; v < tubeCount_; ++v) reach[v] = out[v];
    for (bool grew = true; grew;) {
        grew = false;
        for (int v = 0; v < tubeCount_; ++v) {
            std::uint32_t r = reach[v];
            for (std::uint32_t m = reach[v]; m != 0; m &= m - 1) r |= out[std::countr_zero(m)];
            if (r != reach[v]) {
                reach[v] = r;
                grew = true;
            }
        }
    }
    int total = 0;
    std::uint32_t done = 0;
    for (int v = 0; v < tubeCount_; ++v) {
        if (!(reach[v] >> v & 1u) || (done >> v & 1u)) continue;
        // The strongly connected part of v: tubes v reaches that reach v.
        int nodes[kMaxTubes];
        int n = 0;
        for (int u = 0; u < tubeCount_; ++u) {
            if (u == v || ((reach[v] >> u & 1u) && (reach[u] >> v & 1u))) nodes[n++] = u;
        }
        for (int k = 0; k < n; ++k) done |= 1u << nodes[k];
        if (n > kExactCutLimit) continue;  // counted as 0, still a lower bound
        // Least weight of arcs pointing backwards over all orders of the part: placing node k
        // after the set `mask` turns its arcs into `mask` backwards. back[k][S], the weight of
        // k's arcs into S, is built from S without its lowest member.
        static thread_local std::uint8_t back[kExactCutLimit][1 << kExactCutLimit];
        const std::uint32_t full = (1u << n) - 1;
        for (int k = 0; k < n; ++k) {
            back[k][0] = 0;
            for (std::uint32_t mask = 1; mask <= full; ++mask) {
                const int low = std::countr_zero(mask);
                back[k][mask] =
                    static_cast<std::uint8_t>(back[k][mask & (mask - 1)] + w[nodes[k]][nodes[low]]);
            }
        }
        int cost[1 << kExactCutLimit];
        cost[0] = 0;
        for (std::uint32_t mask = 1; mask <= full; ++mask) {
            int bestCost = 1 << 20;
            for (std::uint32_t m = mask; m != 0; m &= m - 1) {
                const int k = std::countr_zero(m);
                const std::uint32_t rest = mask & ~(1u << k);
                bestCost = std::min(bestCost, cost[rest] + back[k][rest]);
            }
            cost[mask] = bestCost;
        }
        total += cost[full];
    }
    return total;
}

void HomeBound::Use(int tube) {
    usedMask_ |= 1u << tube;
    for (std::uint32_t m = kindsIn_[tube]; m != 0; m &= m - 1) ++usedHits_[std::countr_zero(m)];
}

void HomeBound::Unuse(int tube) {
    usedMask_ &= ~(1u << tube);
    for (std::uint32_t m = kindsIn_[tube]; m != 0; m &= m - 1) --usedHits_[std::countr_zero(m)];
}

void HomeBound::SetArc(int from, int to, int weight) {
    undo_[undoTop_++] = {static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to),
                         work_.weight[from][to]};
    work_.weight[from][to] = static_cast<std::uint8_t>(weight);
    if (weight != 0) {
        work_.out[from] = static_cast<std::uint16_t>(work_.out[from] | (1u << to));
    } else {
        work_.out[from] = static_cast<std::uint16_t>(work_.out[from] & ~(1u << to));
    }
}

void HomeBound::Undo(int mark) {
    while (undoTop_ > mark) {
        const Change& c = undo_[--undoTop_];
        work_.weight[c.from][c.to] = c.weight;
        if (c.weight != 0) {
            work_.out[c.from] = static_cast<std::uint16_t>(work_.out[c.from] | (1u << c.to));
        } else {
            work_.out[c.from] = static_cast<std::uint16_t>(work_.out[c.from] & ~(1u << c.to));
        }
    }
}

int HomeBound::PlaceHome(int kind, int home) {
    if ((++workCount_ & 4095) == 0 && std::chrono::steady_clock::now() > deadline_) {
        // Out of time: end the search at once (best_ at the floor stops every branch).
        aborted_ = true;
        best_ = floor_;
    }
    auto& r = work_.weight;
    auto& out = work_.out;
    std::uint32_t into = 0;
    for (std::uint32_t m = kindTubes_[kind] & ~(1u << home); m != 0; m &= m - 1) {
        const int t = std::countr_zero(m);
        SetArc(t, home, r[t][home] + count_[t][kind]);
        into |= 1u << t;
    }
    // Every new cycle passes through `home`: pack them greedily, shortest first, in what the
    // cycles packed so far left over.
    int found = 0;
    if (out[home] == 0) return 0;
    while (into != 0) {
        // Breadth-first from home, keeping only each depth's set of tubes; most searches find
        // no cycle, and the path of one that does is read back from those sets.
        std::uint32_t levels[kMaxTubes + 1];
        int depth = 0;
        std::uint32_t frontier = out[home];
        levels[0] = frontier;
        std::uint32_t seen = frontier | (1u << home);
        int last = -1;
        while (frontier != 0) {
            if (const std::uint32_t back = frontier & into; back != 0) {
                last = std::countr_zero(back);
                break;
            }
            std::uint32_t next = 0;
            for (std::uint32_t m = frontier; m != 0; m &= m - 1) next |= out[std::countr_zero(m)];
            next &= ~seen;
            seen |= next;
            frontier = next;
            levels[++depth] = next;
        }
        if (last < 0) break;
        // The cycle home -> path[0] -> ... -> path[depth] = last -> home; each tube's
        // predecessor is the lowest tube of the depth before with an arc to it.
        int path[kMaxTubes + 1];
        path[depth] = last;
        for (int d = depth; d > 0; --d) {
            std::uint32_t m = levels[d - 1];
            while (!(out[std::countr_zero(m)] >> path[d] & 1u)) m &= m - 1;
            path[d - 1] = std::countr_zero(m);
        }
        int least = r[last][home];
        least = std::min<int>(least, r[home][path[0]]);
        for (int d = 1; d <= depth; ++d) least = std::min<int>(least, r[path[d - 1]][path[d]]);
        auto take = [&](int a, int b) { SetArc(a, b, r[a][b] - least); };
        take(last, home);
        if (r[last][home] == 0) into &= ~(1u << last);
        for (int d = depth; d > 0; --d) take(path[d - 1], path[d]);
        take(home, path[0]);
        found += least;
    }
    return found;
}

}  // namespace tumblix::levels::detail
