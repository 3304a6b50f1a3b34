/*
 * Checks the helpers that convert times to Unix timestamps, remove duplicates from lists, and pick
 * or shuffle items at random. The timestamp and duplicate tests need no engine, while the random
 * ones share a fixture that owns an engine and seeds its generator before each test. Random
 * results are checked by counting over many rounds, by comparing sorted contents, or by replaying
 * a seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/util/Extensions.h"
#include "game/util/ShuffleListExtensions.h"

namespace tumblix {
namespace {

using namespace std::chrono;

TEST(Extensions, ToUnixTimestampOfUniversalTimesCutsTheFractionTowardZero) {
    struct Case {
        system_clock::time_point value;
        std::int64_t expected;
    };
    // The 2021 case is 18690 whole days, or 1614816000 seconds, plus 18367 seconds for 05:06:07;
    // the 900 ms are dropped.
    const std::vector<Case> cases = {
        {sys_days{1970y / January / 1}, 0},
        {sys_days{2021y / March / 4} + 5h + 6min + 7s + 900ms, 1614834367},
        {sys_days{1969y / December / 31} + 23h + 59min + 59s + 500ms, 0},  // -0.5 s cuts to 0
        {sys_days{1969y / December / 31} + 23h + 59min + 58s, -2},
        {sys_days{2040y / January / 1}, 2208988800},  // past the 32-bit limit
    };
    for (const Case& c : cases) EXPECT_EQ(Extensions::ToUnixTimestamp(c.value), c.expected);
}

TEST(Extensions, ToUnixTimestampOfALocalTimeConvertsFromTheDeviceZone) {
    // A fixed zone two hours west of UTC without daylight saving time.
    const char* old = std::getenv("TZ");
    // Copied because a later setenv may invalidate the text that getenv points to.
    const std::string saved = old ? old : "";
    // POSIX zone offsets count westward, so TEST+2 lies two hours behind universal time. Local
    // 03:00 is therefore 05:00 universal, and the extra 250 ms are cut off.
    setenv("TZ", "TEST+2", 1);
    tzset();
    const local_time<system_clock::duration> local{local_days{2021y / March / 4} + 3h + 250ms};
    EXPECT_EQ(Extensions::ToUnixTimestamp(local),
              Extensions::ToUnixTimestamp(sys_days{2021y / March / 4} + 5h));
    // From here the old pointer serves only as a flag, so a variable that was unset goes back to
    // unset instead of becoming an empty value.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    // The zone belongs to the whole process; the C library has to reread it, or later tests would
    // go on in the test zone.
    tzset();
}

// The integer list is unsorted on purpose: a helper that sorted before removing duplicates would
// return 1, 2, 3 and fail.
TEST(Extensions, RemoveDuplicatesKeepsFirstOccurrencesInOrder) {
    EXPECT_EQ(Extensions::RemoveDuplicates(std::vector<int>{3, 1, 3, 2, 1, 3}),
              (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(Extensions::RemoveDuplicates(std::vector<std::string>{"b", "a", "b"}),
              (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(Extensions::RemoveDuplicates(std::vector<int>{}).empty());
}

class RandomItems : public testing::Test {
  protected:
    engine::Engine engine_;  // the engine's generator serves engine::Random
    void SetUp() override {
        std::printf("seed %d\n", kSeed);
        engine::Random::InitState(kSeed);
    }
    static constexpr int kSeed = 1234;
};

TEST_F(RandomItems, EmptyListsFailWithTheirMessages) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* message;
    };
    std::vector<int> empty;
    // The last case asks for zero items and still expects the error, so the check for an empty
    // list has to come before any shortcut for a count of zero.
    const std::vector<Case> cases = {
        {"RandomItem", [&] { ShuffleListExtensions::RandomItem(empty); },
         "Cannot select a random item from an empty list"},
        {"RemoveRandom", [&] { ShuffleListExtensions::RemoveRandom(empty); },
         "Cannot remove a random item from an empty list"},
        {"RandomItems", [&] { ShuffleListExtensions::RandomItems(empty, 2); },
         "Cannot select a random item from an empty list"},
        {"RandomItemsOfNone", [&] { ShuffleListExtensions::RandomItems(empty, 0); },
         "Cannot select a random item from an empty list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            // Reached only if the call returned normally. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST_F(RandomItems, RandomItemIsUniformOnTheEngineGenerator) {
    const std::vector<char> list = {'a', 'b', 'c', 'd'};
    std::map<char, int> seen;
    for (int i = 0; i < 4000; ++i) ++seen[ShuffleListExtensions::RandomItem(list)];
    ASSERT_EQ(seen.size(), 4u);
    // 4000 draws over 4 items give 1000 each on average with a standard deviation of about 27, so
    // a margin of 150 leaves more than five deviations.
    for (const auto& [item, count] : seen) EXPECT_NEAR(count, 1000, 150) << item;

    // The draw is the engine generator's Range(0, count).
    engine::Random::InitState(99);
    const int index = engine::Random::Range(0, 4);
    // Seeding again replays the same draw, so the item must sit at the index drawn by hand. An
    // additional draw made first inside RandomItem would break the match.
    engine::Random::InitState(99);
    EXPECT_EQ(ShuffleListExtensions::RandomItem(list), list[static_cast<std::size_t>(index)]);
}

TEST_F(RandomItems, RemoveRandomTakesTheItemOut) {
    std::vector<int> list = {1, 2, 3};
    std::vector<int> taken;
    while (!list.empty()) taken.push_back(ShuffleListExtensions::RemoveRandom(list));
    // Sorting removes the random order of removal; what is left shows that no element was lost or
    // returned twice.
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, (std::vector<int>{1, 2, 3}));
}

TEST_F(RandomItems, RandomItemsGivesDistinctElementsUpToTheCount) {
    const std::vector<int> three = {10, 20, 30};
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 600; ++i) {
        // Asking for 5 out of 3 must give all 3, so each result here is a permutation of the list.
        std::vector<int> items = ShuffleListExtensions::RandomItems(three, 5);
        ASSERT_EQ(items.size(), 3u);
        std::vector<int> sorted = items;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, three);
        ++orders[items];
    }
    // Three distinct elements have 3 * 2 * 1 = 6 orders, so each is expected about 100 times in
    // 600 rounds.
    EXPECT_EQ(orders.size(), 6u);  // every order turns up

    const std::vector<int> many = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> two = ShuffleListExtensions::RandomItems(many, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(two[0], two[1]);
    EXPECT_TRUE(ShuffleListExtensions::RandomItems(many, 0).empty());
}

TEST_F(RandomItems, ShuffleKeepsTheElementsAndReachesEveryOrder) {
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 600; ++i) {
        std::vector<int> list = {1, 2, 3};
        // Each round has its own seed, 0 to 599, so the counts are repeatable and do not depend on
        // the engine's generator.
        engine::RandomState random(i);
        ShuffleListExtensions::Shuffle(list, random);
        ++orders[list];
    }
    EXPECT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders) EXPECT_NEAR(count, 100, 40);

    std::vector<int> clocked = {5, 6, 7, 8};
    // No generator is passed here, so the test cannot predict the order and compares only the
    // contents.
    ShuffleListExtensions::Shuffle(clocked);
    std::sort(clocked.begin(), clocked.end());
    EXPECT_EQ(clocked, (std::vector<int>{5, 6, 7, 8}));
    std::vector<int> none;
    ShuffleListExtensions::Shuffle(none);
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace tumblix
