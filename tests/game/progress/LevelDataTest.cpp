// The progress record's kept text (LevelData::JsonText) against a fresh full encoding, and the
// length it keeps across wins in a long history.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/json/Records.h"
#include "game/progress/LevelData.h"

namespace {

using tumblix::LevelData;
using tumblix::PlayerLevelScore;
using tumblix::detail::LevelDataText;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// `count` levels from 1 played once with two stars, the next one current.
void Played(LevelData& data, std::int32_t count) {
    for (std::int32_t level = 1; level <= count; ++level) data.levelDict[level] = {1, 2};
    data.currentLevel = count + 1;
}

// A win of the current level, as the level manager records it.
void WinCurrent(LevelData& data, std::int32_t stars) {
    PlayerLevelScore& score = data.GetLevelScore(data.currentLevel);
    ++score.playCount;
    score.starCount = std::max(score.starCount, stars);
    ++data.currentLevel;
}

// The kept text is the full encoding: with its spaces taken out, byte for byte (the record's text
// holds no string that has a space), and a short text has none. The plain reader, the one a build
// that keeps no reserve has too, reads the record back from it.
::testing::AssertionResult IsTheFullEncoding(const std::string& text, const LevelData& data) {
    const std::string full = engine::json::Write(data);
    std::string compact = text;
    std::erase(compact, ' ');
    if (compact != full) {
        const auto differ = std::mismatch(compact.begin(), compact.end(), full.begin(), full.end());
        return ::testing::AssertionFailure()
               << "without its spaces the text (" << compact.size() << " bytes) differs from the "
               << full.size() << "-byte full encoding at byte " << (differ.first - compact.begin())
               << ": " << compact.substr(differ.first - compact.begin(), 60);
    }
    if (full.size() < LevelDataText::kReserveFrom && text != full)
        return ::testing::AssertionFailure() << "a short text has spaces: " << text.substr(0, 80);
    LevelData read;
    engine::json::ParseInto(text, read);
    if (read.currentLevel != data.currentLevel || read.levelDict != data.levelDict)
        return ::testing::AssertionFailure() << "the text reads back as another record";
    return ::testing::AssertionSuccess();
}

struct TextCase {
    const char* name;
    // A stored text the record is read from first, as an earlier build wrote it (the first write
    // gives it back unchanged); none: a fresh record.
    const char* stored;
    // Changes, each followed by a write that must equal the full encoding.
    std::vector<std::function<void(LevelData&)>> steps;
};

class LevelDataTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(LevelDataTextTest, EveryWriteIsTheFullEncoding) {
    const TextCase& c = GetParam();
    LevelData data;
    if (c.stored != nullptr) engine::json::ParseInto(c.stored, data);
    ASSERT_TRUE(IsTheFullEncoding(data.JsonText(), data)) << "first write";
    if (c.stored != nullptr) {
        EXPECT_EQ(data.JsonText(), c.stored) << "read and written unchanged";
    }
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        c.steps[i](data);
        ASSERT_TRUE(IsTheFullEncoding(data.JsonText(), data)) << "after step " << i;
    }
}

// Repeats `step` `times` times as one step each.
std::vector<std::function<void(LevelData&)>> Times(int times,
                                                   std::function<void(LevelData&)> step) {
    return std::vector<std::function<void(LevelData&)>>(static_cast<std::size_t>(times), step);
}

std::vector<std::function<void(LevelData&)>> Then(
    std::vector<std::function<void(LevelData&)>> first,
    const std::vector<std::function<void(LevelData&)>>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const TextCase kTextCases[] = {
    {"NoLevels", nullptr, {[](LevelData&) {}, [](LevelData& d) { d.currentLevel = 7; }}},
    // Keys and the current level cross 9 -> 10 and 99 -> 100: the head grows with them; the text
    // passes the length from which it keeps a reserve.
    {"NewLevelsOneByOne", nullptr, Times(120, [](LevelData& d) { WinCurrent(d, 3); })},
    // Back and forth across the length from which the text keeps a reserve.
    {"AcrossTheLengthThatKeepsAReserve", nullptr,
     Then(Then(Then({[](LevelData& d) { Played(d, 100); }},
                    Times(30, [](LevelData& d) { WinCurrent(d, 2); })),
               Times(30,
                     [](LevelData& d) {
                         d.levelDict.erase(std::prev(d.levelDict.end()));
                         d.currentLevel = kMin + static_cast<std::int32_t>(d.levelDict.size());
                     })),
          Times(30,
                [](LevelData& d) {
                    d.levelDict[d.levelDict.rbegin()->first + 1] = {1, 1};
                }))},
    // A byte at a time down across that length (from 4,181 bytes to 4,066): no shorter text keeps
    // spaces, not even those of its head.
    {"ByteByByteAcrossTheLengthThatKeepsAReserve", nullptr,
     Then({[](LevelData& d) {
              Played(d, 115);
              for (auto& [level, score] : d.levelDict) score.playCount = 10;
          }},
          Times(115,
                [](LevelData& d) {
                    auto longer =
                        std::find_if(d.levelDict.begin(), d.levelDict.end(),
                                     [](const auto& e) { return e.second.playCount == 10; });
                    longer->second.playCount = 1;
                }))},
    // Every kind of change in a text with a reserve, and back below the length that keeps one.
    {"LongHistory",
     nullptr,
     {[](LevelData& d) { Played(d, 1000); }, [](LevelData& d) { WinCurrent(d, 3); },
      [](LevelData& d) { d.levelDict[500].playCount = 12345; },
      [](LevelData& d) { d.levelDict[1].starCount = 3; },
      [](LevelData& d) { d.currentLevel = kMin; }, [](LevelData& d) { d.levelDict.erase(1000); },
      [](LevelData& d) { d.levelDict.erase(7); }, [](LevelData& d) { d.GetLevelScore(7); },
      [](LevelData& d) {
          for (auto& [level, score] : d.levelDict) score.playCount = level * 11;
      },
      [](LevelData& d) { std::erase_if(d.levelDict, [](const auto& e) { return e.first > 20; }); },
      [](LevelData& d) { Played(d, 500); }}},
    {"ReplayedLevel", nullptr,
     Then({[](LevelData& d) { Played(d, 30); }},
          Times(12, [](LevelData& d) { ++d.GetLevelScore(15).playCount; }))},
    {"ReplayedFirstAndLastLevels",
     nullptr,
     {[](LevelData& d) { Played(d, 12); }, [](LevelData& d) { d.levelDict[1].playCount = 10; },
      [](LevelData& d) { d.levelDict[12].playCount = 100; },
      [](LevelData& d) { d.levelDict[1].playCount = 2; }}},
    {"ChangedStars",
     nullptr,
     {[](LevelData& d) { Played(d, 20); }, [](LevelData& d) { d.levelDict[5].starCount = 3; },
      [](LevelData& d) { d.levelDict[5].starCount = 0; }}},
    {"ReplayAndWinInOneSave",
     nullptr,
     {[](LevelData& d) { Played(d, 9); },
      [](LevelData& d) {
          d.levelDict[4].playCount = 10;
          WinCurrent(d, 1);
      }}},
    // More changed lengths than the text splices: it is rebuilt.
    {"ManyLevelsChangedAtOnce",
     nullptr,
     {[](LevelData& d) { Played(d, 40); },
      [](LevelData& d) {
          for (auto& [level, score] : d.levelDict) score.playCount = level * 11;
      },
      [](LevelData& d) {
          for (auto& [level, score] : d.levelDict) score.starCount = level % 4;
      }}},
    {"LevelInsertedBeforeOthers",
     nullptr,
     {[](LevelData& d) { Played(d, 10); }, [](LevelData& d) { d.levelDict.erase(5); },
      [](LevelData& d) { d.GetLevelScore(5).playCount = 1; },
      [](LevelData& d) { d.GetLevelScore(0); }}},
    {"LevelsRemoved",
     nullptr,
     {[](LevelData& d) { Played(d, 10); }, [](LevelData& d) { d.levelDict.erase(10); },
      [](LevelData& d) { d.levelDict.erase(1); }, [](LevelData& d) { d.levelDict.clear(); },
      [](LevelData& d) { WinCurrent(d, 2); }}},
    {"RecordReplaced",
     nullptr,
     {[](LevelData& d) { Played(d, 10); },
      [](LevelData& d) {
          LevelData other;
          Played(other, 3);
          d = other;
      },
      [](LevelData& d) {
          d.levelDict = {{7, {1, 1}}, {8, {2, 2}}};
      }}},
    {"ExtremeValues",
     nullptr,
     {[](LevelData& d) {
          d.levelDict[kMin] = {kMin, kMax};
      },
      [](LevelData& d) {
          d.levelDict[kMax] = {-1, -10};
      },
      [](LevelData& d) { d.levelDict[kMin].playCount = 0; },
      [](LevelData& d) { d.currentLevel = kMin; }, [](LevelData& d) { d.currentLevel = 0; }}},
    {"ReadFromAnEarlierStore",
     R"({"currentLevel":4,"levelDict":{"1":{"playCount":3,"starCount":2},"2":{"playCount":1,"starCount":3},"3":{"playCount":9,"starCount":1}}})",
     {[](LevelData& d) { WinCurrent(d, 2); }, [](LevelData& d) { ++d.levelDict[3].playCount; },
      [](LevelData& d) { engine::json::ParseInto(R"({"levelDict":{"2":{}}})", d); },
      [](LevelData& d) { WinCurrent(d, 3); }}},
};

INSTANTIATE_TEST_SUITE_P(Table, LevelDataTextTest, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelDataText, CopiesKeepTheirOwnText) {
    LevelData original;
    Played(original, 20);
    ASSERT_EQ(original.JsonText(), engine::json::Write(original));
    LevelData copy = original;
    copy.levelDict[3].playCount = 50;
    EXPECT_EQ(copy.JsonText(), engine::json::Write(copy));
    original.levelDict[4].starCount = 0;
    EXPECT_EQ(original.JsonText(), engine::json::Write(original));
    copy = original;
    EXPECT_EQ(copy.JsonText(), original.JsonText());
}

// The reserve: the spaces just before the closing braces.
std::size_t Reserve(const std::string& text) {
    std::size_t end = text.size() - 2;
    while (end > 0 && text[end - 1] == ' ') --end;
    return text.size() - 2 - end;
}

struct LengthCase {
    const char* name;
    std::int32_t history;  // levels played before
    int steps;
    std::function<void(LevelData&, int step)> step;
    int lengthChanges;  // at most
};

class LevelDataLengthTest : public ::testing::TestWithParam<LengthCase> {};

// In a long history a write keeps the text's length while the reserve takes the growth; when it
// no longer does, the text gets a fresh reserve.
TEST_P(LevelDataLengthTest, TheLengthHoldsWhileTheReserveLasts) {
    const LengthCase& c = GetParam();
    LevelData data;
    Played(data, c.history);
    std::string before = data.JsonText();
    ASSERT_GE(Reserve(before), LevelDataText::kMinReserve);
    int changes = 0;
    for (int i = 0; i < c.steps; ++i) {
        c.step(data, i);
        const std::string& text = data.JsonText();
        ASSERT_TRUE(IsTheFullEncoding(text, data)) << "step " << i;
        if (text.size() != before.size()) {
            ++changes;
            EXPECT_GT(text.size() - Reserve(text), before.size())
                << "step " << i << ": the length changed though the text fitted in it";
            EXPECT_GE(Reserve(text), LevelDataText::kMinReserve) << "step " << i;
        }
        before = text;
    }
    EXPECT_LE(changes, c.lengthChanges);
}

const LengthCase kLengthCases[] = {
    // 37 bytes an entry, a reserve of a 32nd of 74 KB: one fresh reserve in 100 wins.
    {"NewLevelWins", 2000, 100, [](LevelData& d, int) { WinCurrent(d, 3); }, 1},
    {"CurrentLevelGrowsAndTurnsNegative", 200, 12,
     [](LevelData& d, int step) {
         d.currentLevel = step < 10 ? static_cast<std::int32_t>(std::pow(10, step)) - 1 : kMin;
     },
     0},
    {"LongerScores", 1000, 200,
     [](LevelData& d, int step) { d.levelDict[step + 1].playCount = 10; }, 0},
    {"LastLevelsRemoved", 1000, 20,
     [](LevelData& d, int) { d.levelDict.erase(--d.levelDict.end()); }, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, LevelDataLengthTest, ::testing::ValuesIn(kLengthCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Seeded random series of the changes a record meets, each write checked.
TEST(LevelDataText, RandomChangesMatchTheFullEncoding) {
    for (unsigned seed = 0; seed < 20; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        LevelData data;
        for (int step = 0; step < 500; ++step) {
            const int kind = below(20);
            const auto count = static_cast<int>(data.levelDict.size());
            if (kind < 8 || count == 0) {
                WinCurrent(data, 1 + below(3));
            } else if (kind < 15) {
                auto it = std::next(data.levelDict.begin(), below(count));
                it->second.playCount += 1 + below(kind == 14 ? 1000 : 2);
                it->second.starCount = std::max(it->second.starCount, below(4));
            } else if (kind < 17) {
                for (int n = below(8); n >= 0; --n) data.levelDict[below(count + 5)].playCount += 7;
            } else if (kind < 19) {
                data.levelDict.erase(std::next(data.levelDict.begin(), below(count)));
            } else {
                data.currentLevel = below(3) == 0 ? -below(50) : below(100000);
            }
            if (below(4) == 0) continue;  // some changes pile up before a write
            ASSERT_TRUE(IsTheFullEncoding(data.JsonText(), data)) << "step " << step;
        }
    }
}

}  // namespace
