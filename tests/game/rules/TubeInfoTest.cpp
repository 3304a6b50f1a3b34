/*
 * Tests how a tube derives its two flags from its balls, first by calling Refresh on hand-filled
 * tubes and then by adding and removing balls one at a time. The top is the end of the list, and a
 * tube is complete with exactly four equal balls.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "game/rules/TubeInfo.h"

namespace tumblix {
namespace {

struct RefreshCase {
    std::vector<std::int32_t> balls;
    bool hasSameBalls;
    bool isCompleted;
};

// Lets GoogleTest print a failing case as its balls instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const RefreshCase& c) {
    out << "balls";
    for (std::int32_t id : c.balls) out << ' ' << id;
    return out;
}

class TubeInfoRefresh : public testing::TestWithParam<RefreshCase> {};

TEST_P(TubeInfoRefresh, DerivesBothFlagsFromTheBalls) {
    const RefreshCase& c = GetParam();
    TubeInfo tube;
    tube.ballList = c.balls;
    tube.hasSameBalls = !c.hasSameBalls;  // stale flags must be overwritten
    tube.isCompleted = !c.isCompleted;
    tube.Refresh();
    EXPECT_EQ(tube.hasSameBalls, c.hasSameBalls);
    EXPECT_EQ(tube.isCompleted, c.isCompleted);
}

// An empty tube does not count as having equal balls, and five equal ones are not complete. The
// odd ball sits once at the top and once at the bottom, so comparing just one end would fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, TubeInfoRefresh,
    testing::Values(RefreshCase{{}, false, false}, RefreshCase{{3}, true, false},
                    RefreshCase{{3, 3, 3}, true, false}, RefreshCase{{3, 3, 3, 3}, true, true},
                    RefreshCase{{3, 3, 3, 3, 3}, true, false}, RefreshCase{{1, 2}, false, false},
                    RefreshCase{{2, 2, 2, 1}, false, false},
                    RefreshCase{{1, 2, 2, 2}, false, false}));

TEST(TubeInfo, AddAndRemoveKeepFlagsAndTopCurrent) {
    TubeInfo tube(7, {});
    EXPECT_EQ(tube.tubeId, 7);
    EXPECT_TRUE(tube.IsEmpty());
    EXPECT_EQ(tube.GetBallOnTop(), -1);
    EXPECT_TRUE(tube.HasAvailableSlot());

    for (int i = 0; i < 4; ++i) tube.AddBall(5);
    EXPECT_TRUE(tube.isCompleted);
    EXPECT_FALSE(tube.HasAvailableSlot());
    tube.AddBall(5);  // no capacity check in the model
    EXPECT_EQ(tube.ballList.size(), 5u);
    EXPECT_FALSE(tube.isCompleted);

    // Five 5s shrink to three, and the 9 makes 5 5 5 9: full but mixed. Taking the 9 off must turn
    // hasSameBalls back on.
    tube.RemoveBall();
    tube.RemoveBall();
    tube.AddBall(9);
    EXPECT_EQ(tube.GetBallOnTop(), 9);
    EXPECT_FALSE(tube.hasSameBalls);
    tube.RemoveBall();
    EXPECT_TRUE(tube.hasSameBalls);
    EXPECT_FALSE(tube.isCompleted);
}

}  // namespace
}  // namespace tumblix
