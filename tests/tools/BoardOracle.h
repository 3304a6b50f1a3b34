#pragma once

// Slow, obvious helpers the solver tests compare against: random boards and a plain
// breadth-first search over boards with their tubes in fixed order.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <queue>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/rules/Board.h"
#include "game/solver/detail/PackedBoard.h"

namespace tumblix::levels::testing {

/// How a random board is laid out.
enum class Deal {
    FullTubes,  ///< the game's deal: `kinds` full tubes, the rest empty
    Scattered,  ///< every ball dropped into a random tube that has room
};

/// A random board of `kinds` kinds x kTubeCapacity balls over `tubes` tubes.
inline Board RandomBoard(std::mt19937& rng, int kinds, int tubes, Deal deal) {
    std::vector<int> balls;
    for (int k = 0; k < kinds; ++k) balls.insert(balls.end(), kTubeCapacity, k);
    std::shuffle(balls.begin(), balls.end(), rng);
    Board board;
    board.tubes.resize(tubes);
    for (std::size_t i = 0; i < balls.size(); ++i) {
        if (deal == Deal::FullTubes) {
            board.tubes[i / kTubeCapacity].push_back(balls[i]);
            continue;
        }
        std::vector<int> open;
        for (int t = 0; t < tubes; ++t) {
            if (static_cast<int>(board.tubes[t].size()) < kTubeCapacity) open.push_back(t);
        }
        board.tubes[open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(rng)]]
            .push_back(balls[i]);
    }
    return board;
}

/// The exact solver's packed form of `board`, tubes in the board's own order (not canonical).
inline detail::PackedBoard PackInOrder(const Board& board) {
    detail::PackedBoard b{};
    for (std::size_t i = 0; i < board.tubes.size(); ++i) {
        int h = 0;
        for (int kind : board.tubes[i]) b[i] = detail::Push(b[i], h++, kind);
    }
    return b;
}

/// A growing open-addressing map from nonzero 64-bit keys to small depths.
class DepthTable {
  public:
    /// The depth stored for `key`, or -1.
    int Find(std::uint64_t key) const {
        for (std::size_t i = Slot(key);; i = (i + 1) & (keys_.size() - 1)) {
            if (keys_[i] == key) return depths_[i];
            if (keys_[i] == 0) return -1;
        }
    }
    /// Stores `key` at `depth` unless present; true when it was new.
    bool Insert(std::uint64_t key, int depth) {
        if ((count_ + 1) * 2 > keys_.size()) Grow();
        std::size_t i = Slot(key);
        for (; keys_[i] != 0; i = (i + 1) & (keys_.size() - 1)) {
            if (keys_[i] == key) return false;
        }
        keys_[i] = key;
        depths_[i] = static_cast<std::int8_t>(depth);
        ++count_;
        return true;
    }

  private:
    std::size_t Slot(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & (keys_.size() - 1);
    }
    void Grow() {
        std::vector<std::uint64_t> keys(std::max<std::size_t>(1024, keys_.size() * 2), 0);
        std::vector<std::int8_t> depths(keys.size(), 0);
        keys.swap(keys_);
        depths.swap(depths_);
        count_ = 0;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] != 0) Insert(keys[i], depths[i]);
        }
    }

    std::vector<std::uint64_t> keys_ = std::vector<std::uint64_t>(1024, 0);
    std::vector<std::int8_t> depths_ = std::vector<std::int8_t>(1024, 0);
    std::size_t count_ = 0;
};

/// Length of a shortest solution by breadth-first search, or nullopt when none exists.
///
/// The search runs from both ends at once: moves can always be undone (the tube a ball left has
/// room for it again), so the board graph is undirected and the one won board (up to tube order)
/// can be searched backwards with the same moves. Boards are keyed by their tubes sorted, as the
/// order of tubes plays no part in the rules. For small boards only: the key must fit 64 bits.
inline std::optional<int> BfsLength(const Board& start) {
    // A tube is a number in base `base`: digit i holds (kind + 1) of ball i from the bottom.
    int maxKind = 0;
    std::vector<int> counts(26, 0);
    for (const auto& tube : start.tubes) {
        for (int kind : tube) {
            ++counts[kind];
            maxKind = std::max(maxKind, kind);
        }
    }
    const std::uint64_t base = static_cast<std::uint64_t>(maxKind) + 2;
    std::uint64_t power[kTubeCapacity + 1] = {1};
    for (int i = 1; i <= kTubeCapacity; ++i) power[i] = power[i - 1] * base;
    const int bits = std::bit_width(power[kTubeCapacity] - 1);
    const std::size_t tubes = start.tubes.size();
    if (bits * tubes > 64) throw std::logic_error("BfsLength: board too large");
    using Tubes = std::array<std::uint64_t, 8>;
    auto pack = [&](Tubes t) {
        for (std::size_t i = 1; i < tubes; ++i) {
            for (std::size_t j = i; j > 0 && t[j - 1] > t[j]; --j) std::swap(t[j - 1], t[j]);
        }
        std::uint64_t key = 0;
        for (std::size_t i = 0; i < tubes; ++i) key = (key << bits) | t[i];
        return key + 1;  // never 0, the table's free mark
    };
    auto unpack = [&](std::uint64_t key) {
        --key;
        Tubes t{};
        for (std::size_t i = tubes; i-- > 0;) {
            t[i] = key & ((std::uint64_t{1} << bits) - 1);
            key >>= bits;
        }
        return t;
    };
    auto height = [&](std::uint64_t code) {
        int h = 0;
        while (h < kTubeCapacity && code / power[h] % base != 0) ++h;
        return h;
    };

    if (tubes > 8) throw std::logic_error("BfsLength: board too large");
    Tubes from{}, goal{};
    for (std::size_t t = 0; t < tubes; ++t) {
        for (std::size_t i = 0; i < start.tubes[t].size(); ++i) {
            from[t] += (start.tubes[t][i] + 1) * power[i];
        }
    }
    std::size_t filled = 0;
    for (int kind = 0; kind < 26; ++kind) {
        if (counts[kind] == 0) continue;
        if (counts[kind] != kTubeCapacity || filled == tubes) return std::nullopt;
        for (int i = 0; i < kTubeCapacity; ++i) goal[filled] += (kind + 1) * power[i];
        ++filled;
    }
    const std::uint64_t fromKey = pack(from), goalKey = pack(goal);
    if (fromKey == goalKey) return 0;

    DepthTable seen[2];
    std::vector<std::uint64_t> frontier[2] = {{fromKey}, {goalKey}};
    seen[0].Insert(fromKey, 0);
    seen[1].Insert(goalKey, 0);
    int depth[2] = {0, 0};
    while (!frontier[0].empty() && !frontier[1].empty()) {
        const int side = frontier[0].size() <= frontier[1].size() ? 0 : 1;
        ++depth[side];
        std::optional<int> best;
        std::vector<std::uint64_t> next;
        for (std::uint64_t key : frontier[side]) {
            const Tubes board = unpack(key);
            for (std::size_t a = 0; a < tubes; ++a) {
                const int ha = height(board[a]);
                if (ha == 0) continue;  // nothing to take; MoveAllowed refuses it below too
                const std::uint64_t top = board[a] / power[ha - 1] % base;
                for (std::size_t b = 0; b < tubes; ++b) {
                    const int hb = height(board[b]);
                    // Legality is the rules model's; only the encoding is the oracle's own.
                    if (b == a ||
                        !MoveAllowed(static_cast<std::size_t>(ha), static_cast<std::size_t>(hb)))
                        continue;
                    Tubes child = board;
                    child[a] -= top * power[ha - 1];
                    child[b] += top * power[hb];
                    const std::uint64_t childKey = pack(child);
                    if (const int other = seen[1 - side].Find(childKey); other >= 0) {
                        const int length = depth[side] + other;
                        if (!best || length < *best) best = length;
                    }
                    if (seen[side].Insert(childKey, depth[side])) next.push_back(childKey);
                }
            }
        }
        if (best) return best;
        frontier[side] = std::move(next);
    }
    return std::nullopt;
}

/// Length of a shortest solution under the colour rule (a ball only onto an empty tube or a
/// ball of its own kind) by plain forward breadth-first search, or nullopt when none exists.
/// The colour rule's moves cannot always be undone, so there is no search from the won end.
/// Tubes stay in their order; for small boards only.
inline std::optional<int> BfsLengthSameColour(const Board& start) {
    auto key = [](const Board& b) {
        std::vector<std::vector<int>> tubes = b.tubes;
        std::sort(tubes.begin(), tubes.end());
        std::string k;
        for (const auto& t : tubes) {
            for (int kind : t) k += static_cast<char>('A' + kind);
            k += '.';
        }
        return k;
    };
    std::vector<Board> frontier = {start};
    std::set<std::string> seen = {key(start)};
    for (int depth = 0; !frontier.empty(); ++depth) {
        std::vector<Board> next;
        for (const Board& board : frontier) {
            if (board.IsWon()) return depth;
            const int tubes = static_cast<int>(board.tubes.size());
            for (int a = 0; a < tubes; ++a) {
                for (int b = 0; b < tubes; ++b) {
                    const auto& from = board.tubes[static_cast<std::size_t>(a)];
                    const auto& to = board.tubes[static_cast<std::size_t>(b)];
                    if (!board.CanMove(a, b) || (!to.empty() && to.back() != from.back())) continue;
                    Board child = board;
                    child.Apply({a, b});
                    if (!seen.insert(key(child)).second) continue;
                    next.push_back(std::move(child));
                }
            }
        }
        frontier = std::move(next);
    }
    return std::nullopt;
}

/// Length of a shortest solution under the game's rule by a plain A* with the simplest bound
/// (every ball outside the longest bottom run of its kind moves at least once; homes ignored),
/// for boards too large for BfsLength and small enough for this (up to about 6 kinds).
inline std::optional<int> SimpleAStarLength(const Board& start) {
    auto key = [](const Board& b) {
        std::vector<std::vector<int>> tubes = b.tubes;
        std::sort(tubes.begin(), tubes.end());
        std::string k;
        for (const auto& t : tubes) {
            for (int kind : t) k += static_cast<char>('A' + kind);
            k += '.';
        }
        return k;
    };
    auto bound = [](const Board& b) {
        std::vector<int> bestRun(26, 0), balls(26, 0);
        for (const auto& t : b.tubes) {
            std::size_t run = 0;
            while (run < t.size() && t[run] == t[0]) ++run;
            if (!t.empty()) bestRun[t[0]] = std::max(bestRun[t[0]], static_cast<int>(run));
            for (int kind : t) ++balls[kind];
        }
        int h = 0;
        for (int k = 0; k < 26; ++k) h += balls[k] - bestRun[k];
        return h;
    };
    using Entry = std::pair<int, std::string>;  // f, key
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    std::map<std::string, std::pair<int, Board>> best;  // key -> g, board
    best.emplace(key(start), std::make_pair(0, start));
    open.push({bound(start), key(start)});
    while (!open.empty()) {
        const auto [f, k] = open.top();
        open.pop();
        const auto& [g, board] = best.at(k);
        if (g + bound(board) != f) continue;  // a stale entry
        if (board.IsWon()) return g;
        const int tubes = static_cast<int>(board.tubes.size());
        const Board here = board;
        const int depth = g;
        for (int a = 0; a < tubes; ++a) {
            for (int b = 0; b < tubes; ++b) {
                if (!here.CanMove(a, b)) continue;
                Board child = here;
                child.Apply({a, b});
                std::string ck = key(child);
                auto it = best.find(ck);
                if (it != best.end() && it->second.first <= depth + 1) continue;
                const int h = bound(child);
                best.insert_or_assign(ck, std::make_pair(depth + 1, std::move(child)));
                open.push({depth + 1 + h, std::move(ck)});
            }
        }
    }
    return std::nullopt;
}

/// True when every move is legal on the way and the board ends won.
inline bool ReplayWins(Board board, const std::vector<Move>& moves) {
    return board.Replay(moves) == moves.size() && board.IsWon();
}

}  // namespace tumblix::levels::testing
