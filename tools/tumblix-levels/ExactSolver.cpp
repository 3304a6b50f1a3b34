#include "tools/tumblix-levels/ExactSolver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

namespace tumblix::levels {

namespace {

constexpr int kMaxTubes = 16;
constexpr int kMaxSolverKinds = 15;

// A tube packed in 16 bits: slot i (from the bottom) in bits 4i..4i+3 holding kind + 1, 0 when
// the slot is free. Slots fill from the bottom, so the height follows from the highest set bit.
using Tube = std::uint16_t;
// A board in canonical form: tubes sorted in descending code order (empty tubes last), so two
// boards that differ only in the order of their tubes share one State.
using State = std::array<Tube, kMaxTubes>;

int Height(Tube t) {
    return (std::bit_width(static_cast<unsigned>(t)) + 3) / 4;
}
int TopKind(Tube t, int h) {
    return ((t >> (4 * (h - 1))) & 15) - 1;
}
Tube Pop(Tube t, int h) {
    return static_cast<Tube>(t & ~(15u << (4 * (h - 1))));
}
Tube Push(Tube t, int h, int kind) {
    return static_cast<Tube>(t | ((kind + 1u) << (4 * h)));
}

void Canonicalize(State& s) {
    std::sort(s.begin(), s.end(), std::greater<Tube>());
}

std::uint64_t HashState(const State& s) {
    std::uint64_t words[4];
    static_assert(sizeof(words) == sizeof(State));
    std::memcpy(words, s.data(), sizeof(words));
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (std::uint64_t w : words) {
        h ^= w + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    return h;
}

// Lower bound on the moves still needed. A ball that never moves again keeps every ball below
// it in place too, so the balls that stay for good form a bottom run of one kind in some tube,
// and that tube is then the home of that kind. Only one tube can be a kind's home, so at most
// the longest bottom run of each kind stays; every other ball moves at least once.
int StateLowerBound(const State& s, int tubeCount, int ballCount) {
    std::array<int, kMaxSolverKinds + 1> bestRun{};
    for (int i = 0; i < tubeCount; ++i) {
        const Tube t = s[i];
        if (t == 0) break;
        const int bottom = t & 15;
        int run = 1;
        while (run < kTubeCapacity && ((t >> (4 * run)) & 15) == bottom) ++run;
        bestRun[bottom] = std::max(bestRun[bottom], run);
    }
    int stay = 0;
    for (int run : bestRun) stay += run;
    return ballCount - stay;
}

struct Node {
    State state;
    std::uint32_t parent;
    std::uint8_t g;
    bool closed;
};

// Open-addressing set of node indices keyed by their state.
class StateTable {
  public:
    explicit StateTable(const std::vector<Node>& nodes) : nodes_(nodes) {
        slots_.assign(1 << 16, kEmpty);
    }

    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;

    // Returns the slot holding `s`, or the free slot where it belongs.
    std::uint32_t& Find(const State& s) {
        std::size_t mask = slots_.size() - 1;
        std::size_t i = HashState(s) & mask;
        while (slots_[i] != kEmpty && nodes_[slots_[i]].state != s) i = (i + 1) & mask;
        return slots_[i];
    }
    void Added() {
        if (++count_ * 2 > slots_.size()) Grow();
    }
    std::size_t Bytes() const { return slots_.size() * sizeof(std::uint32_t); }

  private:
    void Grow() {
        std::vector<std::uint32_t> old(slots_.size() * 2, kEmpty);
        old.swap(slots_);
        std::size_t mask = slots_.size() - 1;
        for (std::uint32_t index : old) {
            if (index == kEmpty) continue;
            std::size_t i = HashState(nodes_[index].state) & mask;
            while (slots_[i] != kEmpty) i = (i + 1) & mask;
            slots_[i] = index;
        }
    }

    const std::vector<Node>& nodes_;
    std::vector<std::uint32_t> slots_;
    std::size_t count_ = 0;
};

State ToState(const Board& board, const std::vector<int>& kindIndex) {
    State s{};
    for (std::size_t i = 0; i < board.tubes.size(); ++i) {
        Tube t = 0;
        int h = 0;
        for (int kind : board.tubes[i]) t = Push(t, h++, kindIndex[kind]);
        s[i] = t;
    }
    Canonicalize(s);
    return s;
}

// The board checked and its kinds numbered densely in letter order.
struct Prepared {
    std::vector<int> kindIndex = std::vector<int>(26, -1);
    int kinds = 0;
    int tubeCount = 0;
    int ballCount = 0;
    // False when some kind can never fill a tube or there are fewer tubes than kinds.
    bool winnable = true;
};

Prepared Prepare(const Board& board) {
    if (std::string problem = board.Problem(); !problem.empty()) {
        throw std::invalid_argument("SolveExact: " + problem);
    }
    Prepared p;
    p.tubeCount = static_cast<int>(board.tubes.size());
    if (p.tubeCount > kMaxTubes) {
        throw std::invalid_argument("SolveExact: " + std::to_string(p.tubeCount) +
                                    " tubes, more than " + std::to_string(kMaxTubes));
    }
    std::vector<int> counts(26, 0);
    for (const auto& tube : board.tubes) {
        for (int kind : tube) ++counts[kind];
    }
    for (int kind = 0; kind < 26; ++kind) {
        if (counts[kind] == 0) continue;
        if (counts[kind] > kTubeCapacity) {
            throw std::invalid_argument("SolveExact: kind " + std::string(1, char('A' + kind)) +
                                        " appears " + std::to_string(counts[kind]) +
                                        " times, more than " + std::to_string(kTubeCapacity));
        }
        p.winnable = p.winnable && counts[kind] == kTubeCapacity;
        p.kindIndex[kind] = p.kinds++;
        p.ballCount += counts[kind];
    }
    if (p.kinds > kMaxSolverKinds) {
        throw std::invalid_argument("SolveExact: " + std::to_string(p.kinds) +
                                    " kinds, more than " + std::to_string(kMaxSolverKinds));
    }
    p.winnable = p.winnable && p.kinds <= p.tubeCount;
    return p;
}

}  // namespace

int ExactLowerBound(const Board& board) {
    const Prepared p = Prepare(board);
    return StateLowerBound(ToState(board, p.kindIndex), p.tubeCount, p.ballCount);
}

ExactSolveResult SolveExact(const Board& board, const ExactSolveOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const Prepared prep = Prepare(board);
    const std::vector<int>& kindIndex = prep.kindIndex;
    const int tubeCount = prep.tubeCount;
    const int ballCount = prep.ballCount;
    ExactSolveResult result;
    if (!prep.winnable) {
        result.proven = true;
        result.solvable = false;
        result.lowerBound = result.upperBound = -1;
        result.seconds = elapsed();
        return result;
    }

    std::vector<Node> nodes;
    StateTable table(nodes);
    // Open list: buckets by f, then by g; deeper nodes first within one f.
    std::vector<std::vector<std::vector<std::uint32_t>>> open;
    auto push = [&](std::uint32_t index, int f) {
        if (static_cast<int>(open.size()) <= f) open.resize(f + 1);
        auto& byG = open[f];
        const int g = nodes[index].g;
        if (static_cast<int>(byG.size()) <= g) byG.resize(g + 1);
        byG[g].push_back(index);
    };

    const State root = ToState(board, kindIndex);
    nodes.push_back({root, StateTable::kEmpty, 0, false});
    table.Find(root) = 0;
    table.Added();
    push(0, StateLowerBound(root, tubeCount, ballCount));

    int f = 0;
    std::uint32_t goal = StateTable::kEmpty;
    bool outOfBudget = false;
    std::uint64_t expanded = 0;
    std::size_t openEntries = 0;
    while (goal == StateTable::kEmpty) {
        // Lowest f, then highest g.
        while (f < static_cast<int>(open.size())) {
            auto& byG = open[f];
            while (!byG.empty() && byG.back().empty()) byG.pop_back();
            if (!byG.empty()) break;
            ++f;
        }
        if (f >= static_cast<int>(open.size())) break;
        auto& bucket = open[f].back();
        const int bucketG = static_cast<int>(open[f].size()) - 1;
        const std::uint32_t index = bucket.back();
        bucket.pop_back();
        Node& node = nodes[index];
        if (node.closed || node.g != bucketG) continue;
        const State s = node.state;
        const int g = node.g;
        if (StateLowerBound(s, tubeCount, ballCount) == 0) {
            goal = index;
            break;
        }
        node.closed = true;
        ++expanded;
        if ((expanded & 1023) == 0) {
            const std::size_t bytes = nodes.capacity() * sizeof(Node) + table.Bytes() +
                                      openEntries * sizeof(std::uint32_t);
            if (elapsed() > options.timeBudgetSeconds || bytes > options.memoryBudgetBytes) {
                outOfBudget = true;
                break;
            }
        }
        for (int from = 0; from < tubeCount; ++from) {
            const Tube tf = s[from];
            if (tf == 0) break;
            if (from > 0 && s[from - 1] == tf) continue;
            const int hf = Height(tf);
            const int kind = TopKind(tf, hf);
            for (int to = 0; to < tubeCount; ++to) {
                if (to == from) continue;
                const Tube tt = s[to];
                if (to > 0 && to - 1 != from && s[to - 1] == tt) continue;
                const int ht = Height(tt);
                if (ht == kTubeCapacity) continue;
                if (ht == 0 && hf == 1) continue;  // same board again
                State child = s;
                child[from] = Pop(tf, hf);
                child[to] = Push(tt, ht, kind);
                Canonicalize(child);
                std::uint32_t& slot = table.Find(child);
                const int childG = g + 1;
                std::uint32_t childIndex = slot;
                if (childIndex == StateTable::kEmpty) {
                    childIndex = static_cast<std::uint32_t>(nodes.size());
                    slot = childIndex;
                    nodes.push_back({child, index, static_cast<std::uint8_t>(childG), false});
                    table.Added();
                } else if (nodes[childIndex].g > childG) {
                    nodes[childIndex].g = static_cast<std::uint8_t>(childG);
                    nodes[childIndex].parent = index;
                    nodes[childIndex].closed = false;
                } else {
                    continue;
                }
                push(childIndex, childG + StateLowerBound(child, tubeCount, ballCount));
                ++openEntries;
            }
        }
    }

    result.nodes = expanded;
    if (goal == StateTable::kEmpty) {
        if (outOfBudget) {
            result.proven = false;
            result.solvable = true;
            result.lowerBound = f;
            result.upperBound = -1;
        } else {
            result.proven = true;
            result.solvable = false;
            result.lowerBound = result.upperBound = -1;
        }
        result.seconds = elapsed();
        return result;
    }

    // Rebuild the canonical path, then find the real tube indices of each step on the board.
    std::vector<State> path;
    for (std::uint32_t i = goal; i != StateTable::kEmpty; i = nodes[i].parent) {
        path.push_back(nodes[i].state);
    }
    std::reverse(path.begin(), path.end());
    Board current = board;
    for (std::size_t step = 1; step < path.size(); ++step) {
        bool found = false;
        for (int from = 0; from < tubeCount && !found; ++from) {
            for (int to = 0; to < tubeCount && !found; ++to) {
                Board next = current;
                if (!next.Apply({from, to})) continue;
                if (ToState(next, kindIndex) == path[step]) {
                    result.moves.push_back({from, to});
                    current = std::move(next);
                    found = true;
                }
            }
        }
        if (!found) throw std::logic_error("SolveExact: broken solution path");
    }
    result.proven = true;
    result.solvable = true;
    result.lowerBound = result.upperBound = static_cast<int>(result.moves.size());
    result.seconds = elapsed();
    return result;
}

}  // namespace tumblix::levels
