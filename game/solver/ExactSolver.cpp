#include "game/solver/ExactSolver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "game/solver/detail/HomeBound.h"
#include "game/solver/detail/PackedBoard.h"
#include "game/solver/detail/UpperBound.h"

namespace tumblix::levels {

namespace {

using detail::HomeBound;
using detail::PackedBoard;
using detail::Tube;

constexpr std::uint32_t kNoNode = 0xFFFFFFFFu;
constexpr int kLetters = 26;
// Least time the search for some solution gets once the exact search ran out of budget.
constexpr double kGreedyMinimumSeconds = 0.05;
// Share of the time budget the search for an incumbent may take.
constexpr double kUpperShare = 0.1;

// The board checked and its kinds numbered densely in letter order.
struct Prepared {
    std::vector<int> kindIndex = std::vector<int>(kLetters, -1);
    int kinds = 0;
    int tubeCount = 0;
    // False when some kind can never fill a tube or there are fewer tubes than kinds.
    bool winnable = true;
};

Prepared Prepare(const Board& board) {
    if (std::string problem = board.Problem(); !problem.empty()) {
        throw std::invalid_argument("SolveExact: " + problem);
    }
    Prepared p;
    p.tubeCount = static_cast<int>(board.tubes.size());
    if (p.tubeCount > detail::kMaxTubes) {
        throw std::invalid_argument("SolveExact: " + std::to_string(p.tubeCount) +
                                    " tubes, more than " + std::to_string(detail::kMaxTubes));
    }
    std::vector<int> counts(kLetters, 0);
    for (const auto& tube : board.tubes) {
        for (int kind : tube) ++counts[kind];
    }
    for (int kind = 0; kind < kLetters; ++kind) {
        if (counts[kind] == 0) continue;
        if (counts[kind] > kTubeCapacity) {
            throw std::invalid_argument("SolveExact: kind " + std::string(1, char('A' + kind)) +
                                        " appears " + std::to_string(counts[kind]) +
                                        " times, more than " + std::to_string(kTubeCapacity));
        }
        p.winnable = p.winnable && counts[kind] == kTubeCapacity;
        p.kindIndex[kind] = p.kinds++;
    }
    if (p.kinds > detail::kMaxKinds) {
        throw std::invalid_argument("SolveExact: " + std::to_string(p.kinds) +
                                    " kinds, more than " + std::to_string(detail::kMaxKinds));
    }
    p.winnable = p.winnable && p.kinds <= p.tubeCount;
    return p;
}

PackedBoard Pack(const Board& board, const std::vector<int>& kindIndex) {
    PackedBoard b{};
    for (std::size_t i = 0; i < board.tubes.size(); ++i) {
        Tube t = 0;
        int h = 0;
        for (int kind : board.tubes[i]) t = detail::Push(t, h++, kindIndex[kind]);
        b[i] = t;
    }
    std::sort(b.begin(), b.end(), std::greater<Tube>());
    return b;
}

struct Node {
    PackedBoard board;
    // Homes that served the board or its parent well, to rank the boards after it.
    HomeBound::Homes homes;
    std::uint32_t parent;
    std::uint8_t g;
    // Admissible lower bound on the moves left.
    std::uint8_t h;
    bool closed;
    // True once h holds the full bound (not only the quick one or a capped full one).
    bool exact;
    // The move from the parent, in the parent's tube indices, and where each of the parent's
    // tubes went in this board's canonical order.
    std::uint8_t moveFrom = 0;
    std::uint8_t moveTo = 0;
    std::array<std::uint8_t, detail::kMaxTubes> place{};
    // Once expanded: its near-best assignments in near_ (see Search::NearBound), or none.
    std::uint32_t nearBegin = 0;
    std::uint16_t nearCount = 0;
    bool nearKnown = false;
    bool nearTried = false;
    // The bound the near list was collected under: it holds every assignment below nearBelow.
    std::uint8_t nearBelow = 0;
};

// Open-addressing set of node indices keyed by their boards.
class NodeTable {
  public:
    explicit NodeTable(const std::vector<Node>& nodes) : nodes_(nodes), slots_(1 << 12, kNoNode) {}

    // The slot holding `b`, or the free slot where it belongs.
    std::uint32_t& Find(const PackedBoard& b, std::uint64_t hash) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = hash & mask;
        while (slots_[i] != kNoNode && nodes_[slots_[i]].board != b) i = (i + 1) & mask;
        return slots_[i];
    }
    // To be called after a free slot from Find was filled; may move every slot.
    void Added() {
        if (++count_ * 2 > slots_.size()) Grow();
    }
    std::size_t Bytes() const { return slots_.size() * sizeof(std::uint32_t); }

  private:
    void Grow() {
        std::vector<std::uint32_t> old(slots_.size() * 2, kNoNode);
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (std::uint32_t index : old) {
            if (index == kNoNode) continue;
            std::size_t i = detail::Hash(nodes_[index].board) & mask;
            while (slots_[i] != kNoNode) i = (i + 1) & mask;
            slots_[i] = index;
        }
    }

    const std::vector<Node>& nodes_;
    std::vector<std::uint32_t> slots_;
    std::size_t count_ = 0;
};

// `seconds` after `start`, or never for budgets beyond a lifetime.
std::chrono::steady_clock::time_point Deadline(std::chrono::steady_clock::time_point start,
                                               double seconds) {
    if (!(seconds < 1e9)) return std::chrono::steady_clock::time_point::max();
    return start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(std::max(seconds, 0.0)));
}

// Best-first search over packed boards: open boards in buckets by priority g + weight * h, then
// by g, deepest first; boards seen are kept with their best g, and reopened when reached by a
// shorter path. With weight 1 and the full bound this is A* and its first won board is a
// shortest solution.
class Search {
  public:
    Search(const PackedBoard& root, int tubeCount, int kinds, int weight, bool fullBound,
           const ExactSolveOptions& options, std::chrono::steady_clock::time_point start)
        : tubeCount_(tubeCount),
          kinds_(kinds),
          weight_(weight),
          fullBound_(fullBound),
          sameColour_(options.moveRule == ExactSolveOptions::MoveRule::kSameColour),
          options_(options),
          start_(start),
          table_(nodes_) {
        bound_.SetDeadline(Deadline(start_, options.timeBudgetSeconds));
        HomeBound::Homes homes{};
        int h = bound_.Quick(root, tubeCount_, kinds_);
        bool exact = false;
        if (fullBound_) {
            h = bound_.Full(root, tubeCount_, kinds_, 1 << 20, &homes);
            exact = !bound_.Aborted();
        }
        Node node{};
        node.board = root;
        node.homes = homes;
        node.parent = kNoNode;
        node.h = static_cast<std::uint8_t>(h);
        node.exact = exact;
        nodes_.push_back(node);
        table_.Find(root, detail::Hash(root)) = 0;
        table_.Added();
        Push(0);
    }

    // Runs until a won board is taken from the open list (returns its node), the open list runs
    // dry (kNoNode, outOfBudget false) or a budget is spent (kNoNode, outOfBudget true).
    std::uint32_t Run(std::uint64_t nodeLimit) {
        outOfBudget_ = false;
        nodeLimitHit_ = false;
        while (true) {
            while (level_ < open_.size()) {
                auto& byG = open_[level_];
                while (!byG.empty() && byG.back().empty()) byG.pop_back();
                if (!byG.empty()) break;
                ++level_;
            }
            if (level_ >= open_.size()) {
                // Nothing shorter than the incumbent is left: it is a shortest solution.
                incumbentProven_ = incumbent_ < kNoIncumbent;
                return kNoNode;
            }
            if (options_.lengthLimit > 0 && static_cast<int>(level_) > options_.lengthLimit) {
                beyondLimit_ = true;
                return kNoNode;
            }
            if (static_cast<int>(level_) >= incumbent_) {
                incumbentProven_ = true;
                return kNoNode;
            }
            auto& bucket = open_[level_].back();
            const int bucketG = static_cast<int>(open_[level_].size()) - 1;
            const std::uint32_t index = bucket.back();
            bucket.pop_back();
            --openEntries_;
            Node& node = nodes_[index];
            if (node.closed || node.g != bucketG || Priority(node) != static_cast<int>(level_)) {
                continue;
            }
            if (node.h == 0) return index;
            if ((pops_++ & 255) == 0 || expanded_ >= nodeLimit) {
                if (OutOfBudget() || expanded_ >= nodeLimit) {
                    outOfBudget_ = true;
                    nodeLimitHit_ = expanded_ >= nodeLimit;
                    // Back on the open list, so that Run can go on from here.
                    Push(index);
                    return kNoNode;
                }
            }
            if (fullBound_ && !node.exact) {
                // The quick bound put the board here; see whether the full one moves it on.
                // Only whether it reaches the next level matters now.
                // The least h that moves the board past this level.
                const int need = (static_cast<int>(level_) - node.g) / weight_ + 1;
                HomeBound::Homes hint = node.homes;
                // The homes it inherited first: when they already give no more than the bound
                // it has, the full bound cannot move it on (see HomeBound::FullFrom).
                if (bound_.Value(node.board, tubeCount_, kinds_, node.homes, need) <= node.h) {
                    node.exact = true;
                    Expand(index);
                    continue;
                }
                if (const int nearH = NearBound(index, need, hint); nearH >= 0) {
                    Node& near = nodes_[index];
                    near.h = static_cast<std::uint8_t>(std::max<int>(near.h, nearH));
                    // Its parent's assignments show it needs at least one move more, or give
                    // its bound.
                    if (nearH >= need) {
                        Push(index);
                        continue;
                    }
                    near.exact = true;
                    near.homes = hint;
                    Expand(index);
                    continue;
                }
                const int h = bound_.FullFrom(node.board, tubeCount_, kinds_, hint, node.h, need,
                                              &node.homes);
                if (bound_.Aborted()) {
                    outOfBudget_ = true;
                    Push(index);
                    return kNoNode;
                }
                node.exact = h < need;
                if (h > node.h) {
                    node.h = static_cast<std::uint8_t>(h);
                    if (Priority(node) > static_cast<int>(level_)) {
                        Push(index);
                        continue;
                    }
                }
            }
            Expand(index);
        }
    }

    // Lowest priority still open: with weight 1 a proven lower bound on the shortest length
    // (with an incumbent, on the shortest length below the incumbent's).
    int Level() const { return static_cast<int>(level_); }
    bool OutOfBudgetHit() const { return outOfBudget_; }
    // True when the last Run stopped at its node limit (not the clock or memory).
    bool NodeLimitHit() const { return nodeLimitHit_; }
    // A solution of `moves` moves is known: boards that cannot lead to a shorter one are not
    // kept open, and the search ends once the open level reaches `moves`.
    void SetIncumbent(int moves) { incumbent_ = moves; }
    // True when the search ended because nothing shorter than the incumbent exists.
    bool IncumbentProven() const { return incumbentProven_; }
    bool BeyondLimit() const { return beyondLimit_; }
    std::uint64_t Expanded() const { return expanded_; }
    const std::vector<Node>& Nodes() const { return nodes_; }

  private:
    // A board made by one move from the one being expanded.
    struct Child {
        PackedBoard board;
        HomeBound::Homes homes;
        std::array<std::uint8_t, detail::kMaxTubes> place;
        int from, to;
        int score;
        int quick;
    };

    // Most assignments kept per board for bounding its children (a list that would be longer
    // is given up; 4,096 rather than 256 keeps the lists high up on hard 16-tube boards).
    static constexpr std::size_t kNearCap = 4096;

    // Most moves walked up to find a list that can be carried down (see EnsureList).
    static constexpr int kCarryDepth = 64;

    // A lower bound for the board of `index` from its parent's near list, or -1 when there is
    // none to use. When the bound is below `need`, `hint` receives the listed assignment that
    // gave it. The board's own near list is made on the way (see Carry).
    //
    // Why it holds. Write LB(B, H) for the count of HomeBound for board B and one assignment H
    // of home tubes (tubes named as physical tubes) with the exact least cut of its waiting
    // cycles; the shortest solution of B is at least LB(B, H) for the assignment H its final
    // board has, and every value HomeBound computes for H is at most LB(B, H). One move, of a
    // ball x of kind c from tube a to tube b, lowers LB(B, H) by at most 1 for every H: only
    // the terms of kind c at a and b change. If H(c) = a, x either stayed put for good in the
    // parent (a holds only c: the child's count rises) or had to leave and come back (the
    // child's count loses that second move, and gains an arc b -> a, which cannot lower the
    // cut). If H(c) = b and b held only c or nothing, x lands home for good (count - 1) and
    // the arc a -> b it loses led into a tube without outgoing arcs, on no cycle, so the cut
    // stays. If H(c) = b otherwise, x lands on a foreign ball (count + 1) and the cut falls by
    // at most 1. Else x still moves once, an arc a -> H(c) loses one unit and b -> H(c) gains
    // one: the cut falls by at most 1.
    //
    // A near list of board B under P is a set of assignments with their values on B such that
    // every assignment H with LB(B, H) < P is reachable from a listed H' on B: H is H' with
    // some kinds moved from empty tubes of B to unused non-empty tubes where their gain is at
    // most 0, or to other empty tubes, so that LB(B, H) >= LB(B, H') (HomeBound.cpp: such a
    // move never raises the count, and empty tubes are alike). HomeBound::Collect under P
    // gives one: Full() searches a set that reaches every assignment, and a searched H' with
    // LB(B, H') <= LB(B, H) < P has a value below P.
    //
    // Carrying it to the child C (x moved from a to b, b not empty). Take H with LB(C, H) <
    // P - 1. Then LB(B, H) < P, so H is reachable on B from a listed H'. The same moves reach H
    // from H' on C too: the empty tubes of B are still empty in C (a may be empty as well,
    // which only adds one), and the gains of the moved kinds are those of B except kind c's at
    // a and b. At b it only falls (b holds a foreign ball, or c would have a positive gain
    // there in B). At a it can rise above 0 only from exactly 0, when c is the bottom kind of
    // a and x is not in its bottom run: then the assignment with c at a (a is free in H', as it
    // is no other kind's home in H) is listed as well. A listed assignment whose value on B
    // gives a value on C of at least P - 1 (its value less 1, or its value when the move
    // cannot lower it: the two cases above where the count rises) is dropped, and so is every
    // assignment reachable from it. So the assignments kept, with their values on C below
    // P - 1, are a near list of C under P - 1, and every H has LB(C, H) >= the least of P - 1
    // and those values: that is the child's bound, whether or not it reaches `need`.
    //
    // A move into the empty tube b (the first empty tube: the search moves into no other)
    // makes b non-empty, so moves of kinds into b no longer serve. Take H and H' as above, E
    // the kinds H' homes in empty tubes of B; H differs from H' only on E, and homes E in empty
    // tubes or free non-empty tubes where their gain is at most 0. Let s agree with H' outside
    // E and with H on the kind H homes at b, if any (it is in E), with the other kinds of E in
    // empty tubes other than b; when H homes no kind at b and every empty tube of B is taken
    // by E, one kind of E that H homes in a non-empty tube (there is one) has that home in s
    // too. Then H is reachable from s on C (and from s with c at a, in the case above), and
    // LB(B, s) >= LB(B, H') as s is reachable from H' on B. IntoEmptyVariants lists every
    // such s; they are evaluated and kept as before.
    int NearBound(std::uint32_t index, int need, HomeBound::Homes& hint) {
        const Node& node = nodes_[index];
        if (node.parent == kNoNode) return -1;
        // Under the colour rule a board has few children: collecting the near list costs more
        // than the full bounds it saves.
        if (sameColour_) return -1;
        if (!EnsureList(node.parent, need + 1)) return -1;
        return Carry(index, &hint);
    }

    // Gives the board of `index` a near list under at least `below`, if it has none: carried
    // down from the nearest board above it on its path whose list is high enough (each move
    // lowers the threshold by 1), else collected at the board farthest up (at most
    // kCarryDepth moves) and carried down, else collected at the board itself. False when
    // there is none (a collection that overflowed stays given up: a higher threshold only lets
    // more in).
    bool EnsureList(std::uint32_t index, int below) {
        const Node& node = nodes_[index];
        if (node.nearKnown && node.nearBelow >= below) return true;
        std::uint32_t chain[kCarryDepth];
        int length = 0;
        for (std::uint32_t at = index; length < kCarryDepth;) {
            const Node& n = nodes_[at];
            if (n.parent == kNoNode) break;
            chain[length++] = at;
            const Node& up = nodes_[n.parent];
            if (up.nearKnown && up.nearBelow - length >= below) {
                bool whole = true;
                for (int k = length - 1; k >= 0 && whole; --k) {
                    Carry(chain[k], nullptr);
                    whole = nodes_[chain[k]].nearKnown;
                }
                if (whole) return true;
                break;
            }
            at = n.parent;
        }
        // None is high enough (the open level has risen past them): collect at the board
        // farthest up and carry that down, so that one collection serves the boards below it.
        if (length > 0) {
            const std::uint32_t topIndex = nodes_[chain[length - 1]].parent;
            Node& top = nodes_[topIndex];
            if (!(top.nearTried && !top.nearKnown)) {
                top.nearTried = true;
                const int threshold = std::max<int>(top.h + 1, below + length);
                top.nearKnown =
                    bound_.Collect(top.board, tubeCount_, kinds_, threshold, kNearCap, collected_);
                if (top.nearKnown) {
                    Store(top, threshold);
                    bool whole = true;
                    for (int k = length - 1; k >= 0 && whole; --k) {
                        Carry(chain[k], nullptr);
                        whole = nodes_[chain[k]].nearKnown;
                    }
                    if (whole) return true;
                }
            }
        }
        Node& target = nodes_[index];
        if (target.nearTried && !target.nearKnown) return false;
        target.nearTried = true;
        const int threshold = std::max<int>(target.h + 1, below);
        target.nearKnown =
            bound_.Collect(target.board, tubeCount_, kinds_, threshold, kNearCap, collected_);
        if (target.nearKnown) Store(target, threshold);
        return target.nearKnown;
    }

    // Appends collected_ to near_ as the list of `node` under `below`.
    void Store(Node& node, int below) {
        node.nearBegin = static_cast<std::uint32_t>(near_.size());
        node.nearCount = static_cast<std::uint16_t>(collected_.size());
        node.nearBelow = static_cast<std::uint8_t>(below);
        near_.insert(near_.end(), collected_.begin(), collected_.end());
    }

    // Carries the parent's near list (under P) to the board of `index` (see NearBound): stores
    // its list under P - 1 unless that has more than kNearCap entries, and returns the least
    // of P - 1 and the values kept; `hint`, if given, receives the assignment of the least.
    int Carry(std::uint32_t index, HomeBound::Homes* hint) {
        Node& node = nodes_[index];
        const Node& parent = nodes_[node.parent];
        const PackedBoard& pb = parent.board;
        const int a = node.moveFrom, b = node.moveTo;
        const Tube ta = pb[a], tb = pb[b];
        const int ha = detail::Height(ta);
        const int c = detail::KindAt(ta, ha - 1);
        int run = 1;
        while (run < ha && detail::KindAt(ta, run) == detail::KindAt(ta, 0)) ++run;
        int countA = 0;
        for (int i = 0; i < ha; ++i) countA += detail::KindAt(ta, i) == c ? 1 : 0;
        // Kind c's gain at a rises from 0 to positive.
        const bool zeroAtA = detail::KindAt(ta, 0) == c && 2 * run - countA == 0;
        const bool aPure = run == ha;  // all c, as its top is c
        const int hb = detail::Height(tb);
        bool bPure = true;
        for (int i = 0; i < hb; ++i) bPure = bPure && detail::KindAt(tb, i) == c;
        const int below = parent.nearBelow - 1;
        int result = below;
        collected_.clear();
        // Evaluates one assignment (parent indices) on the child and keeps it when below.
        auto evaluate = [&](const HomeBound::Homes& homes) {
            HomeBound::Scored mapped;
            for (int q = 0; q < kinds_; ++q) mapped.homes[q] = node.place[homes[q]];
            const int value = bound_.Value(node.board, tubeCount_, kinds_, mapped.homes, below);
            if (value >= below) return;
            mapped.value = static_cast<std::uint8_t>(value);
            collected_.push_back(mapped);
            if (value < result) {
                result = value;
                if (hint != nullptr) *hint = mapped.homes;
            }
        };
        std::uint32_t emptyTubes = 0;
        for (int t = 0; t < tubeCount_; ++t) emptyTubes |= pb[t] == 0 ? 1u << t : 0u;
        // Evaluates `homes` and, where c sits in an empty tube that stays empty, the same with c
        // at a (see NearBound).
        const std::uint32_t staysEmpty = emptyTubes & ~(1u << b);
        auto evaluateWithA = [&](const HomeBound::Homes& homes) {
            if (zeroAtA && (staysEmpty >> homes[c] & 1u)) {
                bool aFree = true;
                for (int q = 0; q < kinds_; ++q) aFree = aFree && homes[q] != a;
                if (aFree) {
                    HomeBound::Homes atA = homes;
                    atA[c] = static_cast<std::uint8_t>(a);
                    evaluate(atA);
                }
            }
            evaluate(homes);
        };
        if (tb == 0) {
            std::uint32_t nonEmpty = 0;
            for (int t = 0; t < tubeCount_; ++t) nonEmpty |= pb[t] != 0 ? 1u << t : 0u;
            const int emptyCount = std::popcount(emptyTubes);
            for (std::uint32_t k = 0; k < parent.nearCount; ++k) {
                const HomeBound::Scored& near = near_[parent.nearBegin + k];
                // Every variant below is reachable from it on the parent: its value there is
                // at least this one's.
                if (near.value - 1 >= below) continue;
                IntoEmptyVariants(near.homes, b, emptyTubes, emptyCount, nonEmpty, pb,
                                  evaluateWithA);
            }
        } else {
            for (std::uint32_t k = 0; k < parent.nearCount; ++k) {
                const HomeBound::Scored& near = near_[parent.nearBegin + k];
                const int home = near.homes[c];
                if (zeroAtA && (emptyTubes >> home & 1u)) {
                    bool aFree = true;
                    for (int q = 0; q < kinds_; ++q) aFree = aFree && near.homes[q] != a;
                    if (aFree) {
                        HomeBound::Homes atA = near.homes;
                        atA[c] = static_cast<std::uint8_t>(a);
                        evaluate(atA);
                    }
                }
                // The cases above where the count cannot fall.
                const bool steady = (home == a && aPure) || (home == b && !bPure);
                if (near.value - (steady ? 0 : 1) >= below) continue;
                evaluate(near.homes);
            }
        }
        // One too long may still be collected: Collect lists fewer.
        node.nearKnown = collected_.size() <= kNearCap;
        node.nearTried = node.nearKnown;
        if (node.nearKnown) Store(node, below);
        return result;
    }

    // For a move into the empty tube b: the assignments that stand for a listed one `homes`
    // (parent indices) on the child (see NearBound), each passed to `emit`. E are the kinds
    // homed in empty tubes. Either some kind of E ends at b (each in turn, trading places
    // with the one there), or none does: then the one at b moves to another empty tube when
    // one is free, else one kind of E takes a non-empty free tube where its gain is at most 0
    // (each kind and tube in turn) and the one at b takes its place.
    template <typename Emit>
    void IntoEmptyVariants(const HomeBound::Homes& homes, int b, std::uint32_t emptyTubes,
                           int emptyCount, std::uint32_t nonEmpty, const PackedBoard& pb,
                           Emit&& emit) const {
        std::uint32_t used = 0;
        int inEmpty[detail::kMaxTubes];
        int n = 0;
        int atB = -1;
        for (int q = 0; q < kinds_; ++q) {
            used |= 1u << homes[q];
            if (emptyTubes >> homes[q] & 1u) {
                inEmpty[n++] = q;
                if (homes[q] == b) atB = q;
            }
        }
        for (int i = 0; i < n; ++i) {
            const int k = inEmpty[i];
            HomeBound::Homes s = homes;
            if (atB >= 0 && atB != k) std::swap(s[k], s[atB]);
            s[k] = static_cast<std::uint8_t>(b);
            emit(s);
        }
        if (n < emptyCount) {
            HomeBound::Homes s = homes;
            if (atB >= 0) {
                s[atB] = static_cast<std::uint8_t>(std::countr_zero(emptyTubes & ~used));
            }
            emit(s);
            return;
        }
        for (int i = 0; i < n; ++i) {
            const int d = inEmpty[i];
            for (std::uint32_t m = nonEmpty & ~used; m != 0; m &= m - 1) {
                const int p = std::countr_zero(m);
                if (Gain(pb[p], d) > 0) continue;
                HomeBound::Homes s = homes;
                const std::uint8_t old = s[d];
                s[d] = static_cast<std::uint8_t>(p);
                if (atB >= 0 && atB != d) s[atB] = old;
                emit(s);
            }
        }
    }

    // Kind `kind`'s gain at a tube (HomeBound.cpp): its bottom run twice, less its balls there.
    static int Gain(Tube t, int kind) {
        const int h = detail::Height(t);
        int count = 0;
        for (int i = 0; i < h; ++i) count += detail::KindAt(t, i) == kind ? 1 : 0;
        if (h == 0 || detail::KindAt(t, 0) != kind) return -count;
        int run = 1;
        while (run < h && detail::KindAt(t, run) == kind) ++run;
        return 2 * run - count;
    }

    int Priority(const Node& node) const { return node.g + weight_ * node.h; }

    bool OutOfBudget() const {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        const std::size_t bytes = nodes_.capacity() * sizeof(Node) + table_.Bytes() +
                                  openEntries_ * sizeof(std::uint32_t) +
                                  near_.capacity() * sizeof(HomeBound::Scored);
        return seconds > options_.timeBudgetSeconds || bytes > options_.memoryBudgetBytes;
    }

    void Push(std::uint32_t index) {
        const Node& node = nodes_[index];
        if (Priority(node) >= incumbent_) return;
        const std::size_t f = static_cast<std::size_t>(Priority(node));
        if (open_.size() <= f) open_.resize(f + 1);
        if (f < level_) level_ = f;
        auto& byG = open_[f];
        if (byG.size() <= node.g) byG.resize(node.g + 1);
        byG[node.g].push_back(index);
        ++openEntries_;
    }

    void Expand(std::uint32_t index) {
        nodes_[index].closed = true;
        ++expanded_;
        // A list that overflowed may be tried again; a list held stays valid for the board.
        if (!nodes_[index].nearKnown) nodes_[index].nearTried = false;
        const PackedBoard b = nodes_[index].board;
        const HomeBound::Homes homes = nodes_[index].homes;
        const int g = nodes_[index].g + 1;
        const int inherited = nodes_[index].h - 1;
        int childCount = 0;
        for (int from = 0; from < tubeCount_; ++from) {
            const Tube tf = b[from];
            if (tf == 0) break;
            // Tubes with equal contents give equal boards; use the first of each group.
            if (from > 0 && b[from - 1] == tf) continue;
            const int hf = detail::Height(tf);
            const int kind = detail::KindAt(tf, hf - 1);
            for (int to = 0; to < tubeCount_; ++to) {
                const Tube tt = b[to];
                if (to == from || (to > 0 && to - 1 != from && b[to - 1] == tt)) continue;
                const int ht = detail::Height(tt);
                if (!MoveAllowed(static_cast<std::size_t>(hf), static_cast<std::size_t>(ht)) ||
                    (ht == 0 && hf == 1))
                    continue;
                if (sameColour_ && ht > 0 && detail::KindAt(tt, ht - 1) != kind) continue;
                Child& child = children_[childCount++];
                child.board = b;
                child.board[from] = detail::Pop(tf, hf);
                child.board[to] = detail::Push(tt, ht, kind);
                // Ranked by the parent's homes while the tubes still have the parent's order.
                child.score = fullBound_ ? bound_.Score(child.board, tubeCount_, kinds_, homes) : 0;
                child.quick = bound_.Quick(child.board, tubeCount_, kinds_);
                child.from = from;
                child.to = to;
                SortKeepingHomes(child.board, homes, child.homes, child.place);
                order_[childCount - 1] = childCount - 1;
            }
        }
        // Within one bucket the last pushed is taken first: push the least promising first.
        std::stable_sort(order_, order_ + childCount, [&](int a, int b) {
            const Child& x = children_[a];
            const Child& y = children_[b];
            return x.score != y.score ? x.score > y.score : x.quick > y.quick;
        });
        for (int i = 0; i < childCount; ++i) {
            const Child& child = children_[order_[i]];
            Offer(child, index, g, std::max(child.quick, inherited));
        }
    }

    // Sorts the tubes into canonical order and carries the home indices along.
    void SortKeepingHomes(PackedBoard& board, const HomeBound::Homes& homes,
                          HomeBound::Homes& sortedHomes,
                          std::array<std::uint8_t, detail::kMaxTubes>& place) const {
        int position[detail::kMaxTubes];
        int at[detail::kMaxTubes];
        for (int i = 0; i < detail::kMaxTubes; ++i) at[i] = i;
        std::stable_sort(at, at + detail::kMaxTubes,
                         [&](int a, int b) { return board[a] > board[b]; });
        PackedBoard sorted;
        for (int i = 0; i < detail::kMaxTubes; ++i) {
            sorted[i] = board[at[i]];
            position[at[i]] = i;
        }
        board = sorted;
        for (int i = 0; i < detail::kMaxTubes; ++i)
            place[i] = static_cast<std::uint8_t>(position[i]);
        for (int c = 0; c < kinds_; ++c)
            sortedHomes[c] = static_cast<std::uint8_t>(position[homes[c]]);
    }

    // Adds or improves the node of `child`, reached at depth g; `h` is a lower bound for it.
    void Offer(const Child& child, std::uint32_t parent, int g, int h) {
        const std::uint64_t hash = detail::Hash(child.board);
        std::uint32_t& slot = table_.Find(child.board, hash);
        if (slot == kNoNode) {
            slot = static_cast<std::uint32_t>(nodes_.size());
            Node node{};
            node.board = child.board;
            node.homes = child.homes;
            node.parent = parent;
            node.g = static_cast<std::uint8_t>(g);
            node.h = static_cast<std::uint8_t>(h);
            node.moveFrom = static_cast<std::uint8_t>(child.from);
            node.moveTo = static_cast<std::uint8_t>(child.to);
            node.place = child.place;
            nodes_.push_back(node);
            const std::uint32_t index = static_cast<std::uint32_t>(nodes_.size() - 1);
            table_.Added();
            Push(index);
            return;
        }
        Node& node = nodes_[slot];
        if (node.g <= g) return;
        node.g = static_cast<std::uint8_t>(g);
        node.parent = parent;
        node.moveFrom = static_cast<std::uint8_t>(child.from);
        node.moveTo = static_cast<std::uint8_t>(child.to);
        node.place = child.place;
        node.closed = false;
        node.h = static_cast<std::uint8_t>(std::max<int>(node.h, h));
        Push(slot);
    }

    const int tubeCount_;
    const int kinds_;
    const int weight_;
    const bool fullBound_;
    const bool sameColour_;
    const ExactSolveOptions& options_;
    const std::chrono::steady_clock::time_point start_;
    HomeBound bound_;
    Child children_[detail::kMaxTubes * detail::kMaxTubes];
    int order_[detail::kMaxTubes * detail::kMaxTubes];
    std::vector<Node> nodes_;
    // Near-best assignments of the expanded boards, and scratch space to collect them.
    std::vector<HomeBound::Scored> near_;
    std::vector<HomeBound::Scored> collected_;
    NodeTable table_;
    std::vector<std::vector<std::vector<std::uint32_t>>> open_;
    std::size_t level_ = 0;
    std::size_t openEntries_ = 0;
    std::uint64_t expanded_ = 0;
    std::uint64_t pops_ = 0;
    bool outOfBudget_ = false;
    bool nodeLimitHit_ = false;
    bool beyondLimit_ = false;
    static constexpr int kNoIncumbent = 1 << 20;
    int incumbent_ = kNoIncumbent;
    bool incumbentProven_ = false;
};

// The boards from the root to `goal`.
std::vector<PackedBoard> PathTo(const std::vector<Node>& nodes, std::uint32_t goal) {
    std::vector<PackedBoard> path;
    for (std::uint32_t i = goal; i != kNoNode; i = nodes[i].parent) path.push_back(nodes[i].board);
    std::reverse(path.begin(), path.end());
    return path;
}

// The real moves along a chain of packed boards, found by trying every move on the board.
std::vector<Move> MovesAlong(const Board& board, const std::vector<int>& kindIndex,
                             const std::vector<PackedBoard>& path, bool sameColour) {
    std::vector<Move> moves;
    Board current = board;
    const int tubeCount = static_cast<int>(board.tubes.size());
    for (std::size_t step = 1; step < path.size(); ++step) {
        bool found = false;
        for (int from = 0; from < tubeCount && !found; ++from) {
            for (int to = 0; to < tubeCount && !found; ++to) {
                const auto& target = current.tubes[static_cast<std::size_t>(to)];
                const auto& source = current.tubes[static_cast<std::size_t>(from)];
                if (sameColour && !target.empty() && !source.empty() &&
                    target.back() != source.back())
                    continue;
                Board next = current;
                if (!next.Apply({from, to}) || Pack(next, kindIndex) != path[step]) continue;
                moves.push_back({from, to});
                current = std::move(next);
                found = true;
            }
        }
        if (!found) throw std::logic_error("SolveExact: broken solution path");
    }
    return moves;
}

}  // namespace

int ExactLowerBound(const Board& board) {
    const Prepared p = Prepare(board);
    if (!p.winnable) return 0;
    HomeBound bound;
    return bound.Full(Pack(board, p.kindIndex), p.tubeCount, p.kinds);
}

ExactSolveResult SolveUpper(const Board& board, const ExactSolveOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    const Prepared prep = Prepare(board);
    ExactSolveResult result;
    if (!prep.winnable) {
        result.proven = true;
        result.lowerBound = -1;
        result.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return result;
    }
    const bool sameColour = options.moveRule == ExactSolveOptions::MoveRule::kSameColour;
    const PackedBoard root = Pack(board, prep.kindIndex);
    detail::UpperBoundOptions upperOptions;
    upperOptions.sameColour = sameColour;
    upperOptions.memoryBudgetBytes = options.memoryBudgetBytes;
    upperOptions.deadline = Deadline(start, options.timeBudgetSeconds);
    HomeBound bound;
    result.lowerBound = bound.Full(root, prep.tubeCount, prep.kinds);
    upperOptions.enough = result.lowerBound;
    const detail::UpperPath upper =
        detail::FindUpperPath(root, prep.tubeCount, prep.kinds, upperOptions);
    result.nodes = upper.expanded;
    result.solvable = !upper.boards.empty();
    if (result.solvable) {
        result.moves = MovesAlong(board, prep.kindIndex, upper.boards, sameColour);
        result.upperBound = static_cast<int>(result.moves.size());
        result.proven = result.upperBound == result.lowerBound;
    }
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

ExactSolveResult SolveExact(const Board& board, const ExactSolveOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const Prepared prep = Prepare(board);
    ExactSolveResult result;
    if (!prep.winnable) {
        result.proven = true;
        result.solvable = false;
        result.lowerBound = result.upperBound = -1;
        result.seconds = elapsed();
        return result;
    }
    const bool sameColour = options.moveRule == ExactSolveOptions::MoveRule::kSameColour;
    const PackedBoard root = Pack(board, prep.kindIndex);
    const std::uint64_t nodeBudget =
        options.nodeBudget > 0 ? options.nodeBudget : ~std::uint64_t{0};
    // A short solution found fast (not proven): the incumbent of the exact search and the answer
    // when it runs out of budget. `extraSeconds` past now at most.
    std::vector<PackedBoard> upper;
    bool upperTried = false;
    auto findUpper = [&](double extraSeconds, int lowerBound) {
        upperTried = true;
        detail::UpperBoundOptions upperOptions;
        upperOptions.enough = lowerBound;
        upperOptions.sameColour = sameColour;
        upperOptions.memoryBudgetBytes = options.memoryBudgetBytes;
        upperOptions.deadline = Deadline(std::chrono::steady_clock::now(), extraSeconds);
        upper = detail::FindUpperPath(root, prep.tubeCount, prep.kinds, upperOptions).boards;
    };
    Search search(root, prep.tubeCount, prep.kinds, 1, true, options, start);
    const bool incumbentFirst = options.useIncumbent && options.incumbentAfterNodes == 0;
    if (incumbentFirst) {
        findUpper(options.timeBudgetSeconds * kUpperShare, search.Level());
        if (!upper.empty()) search.SetIncumbent(static_cast<int>(upper.size()) - 1);
    }
    std::uint32_t goal = search.Run(options.useIncumbent && !incumbentFirst
                                        ? std::min(nodeBudget, options.incumbentAfterNodes)
                                        : nodeBudget);
    if (goal == kNoNode && options.useIncumbent && !incumbentFirst && search.NodeLimitHit() &&
        search.Expanded() < nodeBudget) {
        // The board is not easy: an incumbent ends the search at its length instead of at a won
        // board, and keeps boards that cannot beat it off the open list.
        findUpper(options.timeBudgetSeconds * kUpperShare, search.Level());
        if (!upper.empty()) search.SetIncumbent(static_cast<int>(upper.size()) - 1);
        goal = search.Run(nodeBudget);
    }
    result.nodes = search.Expanded();
    const int incumbent = upper.empty() ? -1 : static_cast<int>(upper.size()) - 1;
    if (goal != kNoNode) {
        result.moves = MovesAlong(board, prep.kindIndex, PathTo(search.Nodes(), goal), sameColour);
        result.proven = true;
        result.solvable = true;
        result.lowerBound = result.upperBound = static_cast<int>(result.moves.size());
    } else if (search.BeyondLimit() || (search.IncumbentProven() && options.lengthLimit > 0 &&
                                        incumbent > options.lengthLimit)) {
        result.beyondLimit = true;
        result.lowerBound = options.lengthLimit + 1;
    } else if (search.IncumbentProven()) {
        result.moves = MovesAlong(board, prep.kindIndex, upper, sameColour);
        result.proven = true;
        result.solvable = true;
        result.lowerBound = result.upperBound = static_cast<int>(result.moves.size());
    } else if (!search.OutOfBudgetHit()) {
        result.proven = true;
        result.solvable = false;
        result.lowerBound = result.upperBound = -1;
    } else {
        result.proven = false;
        result.solvable = true;
        result.lowerBound = incumbent >= 0 ? std::min(search.Level(), incumbent) : search.Level();
        // Some solution, as short as can be found in a tenth of the budget on top.
        const double extra = std::max(kGreedyMinimumSeconds, options.timeBudgetSeconds / 10);
        if (!upperTried) findUpper(extra, result.lowerBound);
        if (!upper.empty()) {
            result.moves = MovesAlong(board, prep.kindIndex, upper, sameColour);
            result.upperBound = static_cast<int>(result.moves.size());
            result.proven = result.upperBound == result.lowerBound;
        } else {
            // The beam found nothing: a greedy search (bound weighted twice) either finds some
            // solution or sees every reachable board without a win.
            const ExactSolveOptions greedyOptions{.timeBudgetSeconds = extra,
                                                  .memoryBudgetBytes = options.memoryBudgetBytes,
                                                  .moveRule = options.moveRule};
            Search greedy(root, prep.tubeCount, prep.kinds, 2, false, greedyOptions,
                          std::chrono::steady_clock::now());
            const std::uint32_t found = greedy.Run(nodeBudget);
            result.nodes += greedy.Expanded();
            if (found != kNoNode) {
                result.moves =
                    MovesAlong(board, prep.kindIndex, PathTo(greedy.Nodes(), found), sameColour);
                result.upperBound = static_cast<int>(result.moves.size());
                result.proven = result.upperBound == result.lowerBound;
            } else if (!greedy.OutOfBudgetHit()) {
                result.proven = true;
                result.solvable = false;
                result.lowerBound = result.upperBound = -1;
            }
        }
    }
    result.seconds = elapsed();
    return result;
}

struct ExactSearch::State {
    State(const Board& b, const ExactSolveOptions& o)
        : board(b),
          options(o),
          prep(Prepare(b)),
          sameColour(o.moveRule == ExactSolveOptions::MoveRule::kSameColour),
          root(prep.winnable ? Pack(b, prep.kindIndex) : PackedBoard{}) {
        if (prep.winnable)
            search = std::make_unique<Search>(root, prep.tubeCount, prep.kinds, 1, true, options,
                                              std::chrono::steady_clock::now());
    }
    Board board;
    ExactSolveOptions options;
    Prepared prep;
    bool sameColour;
    PackedBoard root;
    std::unique_ptr<Search> search;
    ExactSolveResult result;
    bool done = false;
};

ExactSearch::ExactSearch(const Board& board, const ExactSolveOptions& options)
    : state_(std::make_unique<State>(board, options)) {
    if (!state_->prep.winnable) {
        state_->result.proven = true;
        state_->result.lowerBound = state_->result.upperBound = -1;
        state_->done = true;
    }
}

ExactSearch::~ExactSearch() = default;

bool ExactSearch::Step(std::uint64_t boards) {
    State& s = *state_;
    if (s.done) return true;
    const auto start = std::chrono::steady_clock::now();
    Search& search = *s.search;
    const std::uint64_t budget =
        s.options.nodeBudget > 0 ? s.options.nodeBudget : ~std::uint64_t{0};
    const std::uint64_t limit =
        std::min(budget, search.Expanded() + std::max<std::uint64_t>(1, boards));
    const std::uint32_t goal = search.Run(limit);
    ExactSolveResult& result = s.result;
    result.nodes = search.Expanded();
    result.seconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (goal != kNoNode) {
        result.moves =
            MovesAlong(s.board, s.prep.kindIndex, PathTo(search.Nodes(), goal), s.sameColour);
        result.proven = true;
        result.solvable = true;
        result.lowerBound = result.upperBound = static_cast<int>(result.moves.size());
        s.done = true;
    } else if (!search.OutOfBudgetHit()) {
        result.proven = true;
        result.solvable = false;
        result.lowerBound = result.upperBound = -1;
        s.done = true;
    } else if (!search.NodeLimitHit() || search.Expanded() >= budget) {
        // The time or memory budget, or the whole node budget, is spent.
        result.proven = false;
        result.solvable = true;
        result.lowerBound = search.Level();
        s.done = true;
    }
    return s.done;
}

bool ExactSearch::done() const {
    return state_->done;
}

const ExactSolveResult& ExactSearch::result() const {
    return state_->result;
}

}  // namespace tumblix::levels
