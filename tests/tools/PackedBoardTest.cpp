#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "game/solver/detail/PackedBoard.h"
#include "tests/tools/BoardOracle.h"

namespace tumblix::levels::detail {
namespace {

using levels::testing::Deal;
using levels::testing::PackInOrder;
using levels::testing::RandomBoard;

PackedBoard Canonical(PackedBoard b) {
    std::sort(b.begin(), b.end(), std::greater<Tube>());
    return b;
}

// The exact solver moves balls with Pop/Push on packed tubes and keeps boards canonical with
// Resort. Over seeded random boards, every move the rules model allows must give, in the packed
// form, exactly the model's board after the move; heights and kinds must read back as the
// model's tubes.
TEST(PackedBoard, MovesAgreeWithTheRulesModel) {
    std::mt19937 rng(99);
    for (int kinds = 1; kinds <= 6; ++kinds) {
        for (const Deal deal : {Deal::FullTubes, Deal::Scattered}) {
            for (int n = 0; n < 20; ++n) {
                const Board board = RandomBoard(rng, kinds, kinds + 2, deal);
                const PackedBoard packed = PackInOrder(board);
                const int count = static_cast<int>(board.tubes.size());
                for (int t = 0; t < count; ++t) {
                    const auto& tube = board.tubes[static_cast<std::size_t>(t)];
                    ASSERT_EQ(Height(packed[t]), static_cast<int>(tube.size()));
                    for (std::size_t i = 0; i < tube.size(); ++i)
                        ASSERT_EQ(KindAt(packed[t], static_cast<int>(i)), tube[i]);
                }
                for (int from = 0; from < count; ++from) {
                    for (int to = 0; to < count; ++to) {
                        Board moved = board;
                        if (!moved.Apply({from, to})) continue;
                        const int hf = Height(packed[from]);
                        const int ht = Height(packed[to]);
                        PackedBoard p = packed;
                        p[from] = Pop(packed[from], hf);
                        p[to] = Push(packed[to], ht, KindAt(packed[from], hf - 1));
                        EXPECT_EQ(Canonical(p), Canonical(PackInOrder(moved)))
                            << board.FormatCompact() << " move " << from << "->" << to;
                        // Resort puts one changed tube of a canonical board back in order.
                        PackedBoard b = Canonical(packed);
                        const int f = static_cast<int>(std::find(b.begin(), b.end(), packed[from]) -
                                                       b.begin());
                        b[f] = p[from];
                        Resort(b, f);
                        PackedBoard expected = Canonical(packed);
                        expected[f] = p[from];
                        EXPECT_EQ(b, Canonical(expected))
                            << board.FormatCompact() << " move " << from << "->" << to;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace tumblix::levels::detail
