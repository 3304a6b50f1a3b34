#include "game/solver/detail/UpperBound.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "game/rules/Board.h"

namespace tumblix::levels::detail {

namespace {

constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;

struct BoardHash {
    std::size_t operator()(const PackedBoard& b) const { return static_cast<std::size_t>(Hash(b)); }
};

// Descending order again after two tubes changed (insertion sort: the rest is in order).
void Canonicalise(PackedBoard& b) {
    for (int i = 1; i < kMaxTubes; ++i) {
        const Tube t = b[i];
        int j = i;
        while (j > 0 && b[j - 1] < t) {
            b[j] = b[j - 1];
            --j;
        }
        b[j] = t;
    }
}

// Calls `visit` with every board one move from `b` (canonical form), skipping the moves that
// give the same board as another (from or to a tube equal to the one before it) or `b` itself
// (a lone ball into an empty tube). `visit` returns false to stop; so does ForEachChild then.
template <class Visit>
bool ForEachChild(const PackedBoard& b, int tubeCount, bool sameColour, Visit&& visit) {
    for (int from = 0; from < tubeCount; ++from) {
        const Tube tf = b[from];
        if (tf == 0) break;
        if (from > 0 && b[from - 1] == tf) continue;
        const int hf = Height(tf);
        const int kind = KindAt(tf, hf - 1);
        for (int to = 0; to < tubeCount; ++to) {
            const Tube tt = b[to];
            if (to == from || (to > 0 && to - 1 != from && b[to - 1] == tt)) continue;
            const int ht = Height(tt);
            if (!MoveAllowed(static_cast<std::size_t>(hf), static_cast<std::size_t>(ht)) ||
                (ht == 0 && hf == 1))
                continue;
            if (sameColour && ht > 0 && KindAt(tt, ht - 1) != kind) continue;
            PackedBoard child = b;
            child[from] = Pop(tf, hf);
            child[to] = Push(tt, ht, kind);
            Canonicalise(child);
            if (!visit(child)) return false;
        }
    }
    return true;
}

bool Past(std::chrono::steady_clock::time_point deadline) {
    return deadline != std::chrono::steady_clock::time_point::max() &&
           std::chrono::steady_clock::now() > deadline;
}

// One beam search: every depth keeps the `width` boards of least quick bound not seen at an
// earlier depth (ties by hash, so the choice is fixed). Returns the path to the first won board,
// or nothing when none is reached in fewer than `shorterThan` moves.
std::vector<PackedBoard> Beam(const PackedBoard& root, int tubeCount, int kinds, int width,
                              int shorterThan, const UpperBoundOptions& options, UpperPath& stats) {
    struct Kept {
        PackedBoard board;
        std::uint32_t parent;
    };
    struct Candidate {
        int key;
        std::uint64_t hash;
        PackedBoard board;
        std::uint32_t parent;
    };
    std::vector<Kept> kept{{root, kNoParent}};
    std::unordered_set<PackedBoard, BoardHash> seen{root};
    std::vector<std::uint32_t> layer{0};
    std::vector<Candidate> candidates;
    auto pathTo = [&](const PackedBoard& last, std::uint32_t parent) {
        std::vector<PackedBoard> path{last};
        for (std::uint32_t i = parent; i != kNoParent; i = kept[i].parent)
            path.push_back(kept[i].board);
        std::reverse(path.begin(), path.end());
        return path;
    };
    for (int depth = 1; depth < shorterThan && !layer.empty(); ++depth) {
        candidates.clear();
        std::vector<PackedBoard> won;
        std::uint32_t wonParent = kNoParent;
        for (std::uint32_t index : layer) {
            ++stats.expanded;
            const bool more = ForEachChild(kept[index].board, tubeCount, options.sameColour,
                                           [&](const PackedBoard& child) {
                                               if (seen.count(child) != 0) return true;
                                               if (IsWonPacked(child, tubeCount)) {
                                                   won.assign(1, child);
                                                   wonParent = index;
                                                   return false;
                                               }
                                               const int h = QuickBound(child, tubeCount, kinds);
                                               if (depth + h >= shorterThan) return true;
                                               candidates.push_back({h, Hash(child), child, index});
                                               return true;
                                           });
            if (!more) return pathTo(won.front(), wonParent);
            // Kept boards, the set of boards seen (a board and about two words of the node
            // each) and this depth's candidates.
            const std::size_t bytes = kept.capacity() * sizeof(Kept) +
                                      seen.size() * (sizeof(PackedBoard) + 32) +
                                      candidates.capacity() * sizeof(Candidate);
            if (bytes > options.memoryBudgetBytes ||
                ((stats.expanded & 63) == 0 && Past(options.deadline))) {
                stats.cut = true;
                return {};
            }
        }
        std::sort(candidates.begin(), candidates.end(), [](const Candidate& x, const Candidate& y) {
            if (x.key != y.key) return x.key < y.key;
            if (x.hash != y.hash) return x.hash < y.hash;
            return x.board < y.board;
        });
        layer.clear();
        for (std::size_t i = 0; i < candidates.size() && static_cast<int>(layer.size()) < width;
             ++i) {
            if (i > 0 && candidates[i].board == candidates[i - 1].board) continue;
            seen.insert(candidates[i].board);
            kept.push_back({candidates[i].board, candidates[i].parent});
            layer.push_back(static_cast<std::uint32_t>(kept.size() - 1));
        }
    }
    return {};
}

}  // namespace

namespace {

// What one tube adds to the quick bound: per kind it holds, that kind's gain there. Per kind c
// and tube t: gain = 2 * (bottom run of c in t) - (balls of c in t), 0 in a tube without c.
struct TubeGains {
    std::uint8_t distinct = 0;
    std::uint8_t kind[kTubeCapacity] = {};
    std::int8_t gain[kTubeCapacity] = {};
};

// Every tube code's gains, worked out once (a tube is kTubeBits bits).
const std::vector<TubeGains>& GainTable() {
    static const std::vector<TubeGains> table = [] {
        std::vector<TubeGains> gains(std::size_t{1} << kTubeBits);
        for (std::uint32_t code = 1; code < gains.size(); ++code) {
            const Tube tube = static_cast<Tube>(code);
            const int h = Height(tube);
            bool valid = true;
            for (int i = 0; i < h; ++i) valid = valid && KindAt(tube, i) >= 0;
            if (!valid) continue;
            const int bottom = KindAt(tube, 0);
            int run = 1;
            while (run < h && KindAt(tube, run) == bottom) ++run;
            TubeGains& g = gains[code];
            for (int i = 0; i < h; ++i) {
                const int c = KindAt(tube, i);
                int k = 0;
                while (k < g.distinct && g.kind[k] != c) ++k;
                if (k == g.distinct) {
                    g.kind[g.distinct] = static_cast<std::uint8_t>(c);
                    g.gain[g.distinct++] = static_cast<std::int8_t>(c == bottom ? 2 * run : 0);
                }
                --g.gain[k];
            }
        }
        return gains;
    }();
    return table;
}

}  // namespace

// The bound is the balls less every kind's best gain over the tubes.
int QuickBound(const PackedBoard& board, int tubeCount, int kinds) {
    const std::vector<TubeGains>& table = GainTable();
    int best[kMaxKinds];
    int with[kMaxKinds];
    for (int c = 0; c < kinds; ++c) {
        best[c] = -kTubeCapacity;
        with[c] = 0;
    }
    for (int t = 0; t < tubeCount; ++t) {
        if (board[t] == 0) break;  // canonical order: the empty tubes come last
        const TubeGains& g = table[board[t]];
        for (int k = 0; k < g.distinct; ++k) {
            best[g.kind[k]] = std::max<int>(best[g.kind[k]], g.gain[k]);
            ++with[g.kind[k]];
        }
    }
    int bound = kinds * kTubeCapacity;
    for (int c = 0; c < kinds; ++c) bound -= with[c] < tubeCount ? std::max(best[c], 0) : best[c];
    return bound;
}

bool IsWonPacked(const PackedBoard& board, int tubeCount) {
    for (int t = 0; t < tubeCount; ++t) {
        const Tube tube = board[t];
        if (tube == 0) continue;
        if (Height(tube) != kTubeCapacity) return false;
        const int kind = KindAt(tube, 0);
        for (int i = 1; i < kTubeCapacity; ++i) {
            if (KindAt(tube, i) != kind) return false;
        }
    }
    return true;
}

int ShortenPath(std::vector<PackedBoard>& path, int tubeCount, const UpperBoundOptions& options) {
    if (path.size() < 3) return 0;
    const std::size_t before = path.size();
    // Under the game's rule every move can be taken back (the ball's old tube has room again),
    // so a board one move from path[j] also reaches path[j] in one move.
    const bool reversible = !options.sameColour;
    std::unordered_map<PackedBoard, int, BoardHash> at;
    std::unordered_map<PackedBoard, int, BoardHash> beside;
    auto index = [&] {
        at.clear();
        beside.clear();
        for (int j = 0; j < static_cast<int>(path.size()); ++j) at[path[j]] = j;
        if (!reversible) return;
        for (int j = 0; j < static_cast<int>(path.size()); ++j) {
            ForEachChild(path[j], tubeCount, false, [&](const PackedBoard& child) {
                int& best = beside.try_emplace(child, j).first->second;
                best = std::max(best, j);
                return true;
            });
        }
    };
    for (int round = 0; round < options.shortcutRounds; ++round) {
        index();
        bool changed = false;
        for (int i = 0; i + 2 < static_cast<int>(path.size()); ++i) {
            if (Past(options.deadline)) return static_cast<int>(before - path.size());
            // The best replacement from path[i]: boards to put between it and path[target].
            int bestSaving = 0;
            int bestLength = 0;
            int target = -1;
            std::vector<PackedBoard> via;
            auto consider = [&](int j, int length, const PackedBoard* first,
                                const PackedBoard* second) {
                const int saving = (j - i) - length;
                if (saving <= bestSaving) return;
                bestSaving = saving;
                bestLength = length;
                target = j;
                via.clear();
                if (first != nullptr) via.push_back(*first);
                if (second != nullptr) via.push_back(*second);
            };
            // The path comes back to path[i] later: the loop goes.
            if (const int j = at[path[i]]; j > i) consider(j, 0, nullptr, nullptr);
            ForEachChild(path[i], tubeCount, options.sameColour, [&](const PackedBoard& c1) {
                // c1 reached in one move: it is path[j] itself, or one move before it.
                if (auto it = at.find(c1); it != at.end())
                    consider(it->second, 1, nullptr, nullptr);
                if (auto it = beside.find(c1); it != beside.end())
                    consider(it->second, 2, &c1, nullptr);
                ForEachChild(c1, tubeCount, options.sameColour, [&](const PackedBoard& c2) {
                    if (auto it = at.find(c2); it != at.end())
                        consider(it->second, 2, &c1, nullptr);
                    if (auto it = beside.find(c2); it != beside.end())
                        consider(it->second, 3, &c1, &c2);
                    return true;
                });
                return true;
            });
            if (target < 0) continue;
            // A loop (length 0) drops path[i] itself, which path[target] repeats.
            const int keep = bestLength == 0 ? i : i + 1;
            std::vector<PackedBoard> next(path.begin(), path.begin() + keep);
            next.insert(next.end(), via.begin(), via.end());
            next.insert(next.end(), path.begin() + target, path.end());
            path = std::move(next);
            index();
            changed = true;
        }
        if (!changed) break;
    }
    return static_cast<int>(before - path.size());
}

UpperPath FindUpperPath(const PackedBoard& root, int tubeCount, int kinds,
                        const UpperBoundOptions& options) {
    UpperPath result;
    if (IsWonPacked(root, tubeCount)) {
        result.boards.push_back(root);
        return result;
    }
    for (int width : options.beamWidths) {
        const int shorterThan =
            result.boards.empty() ? 1 << 20 : static_cast<int>(result.boards.size()) - 1;
        std::vector<PackedBoard> path =
            Beam(root, tubeCount, kinds, width, shorterThan, options, result);
        if (!path.empty()) {
            ShortenPath(path, tubeCount, options);
            if (result.boards.empty() || path.size() < result.boards.size())
                result.boards = std::move(path);
        }
        if (result.cut) break;
        if (!result.boards.empty() && static_cast<int>(result.boards.size()) - 1 <= options.enough)
            break;
    }
    return result;
}

}  // namespace tumblix::levels::detail
