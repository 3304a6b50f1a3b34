/*
 * Checks that state reached through static calls belongs to the engine that is current, not to the
 * process. The fixture builds two engines; a test fills one of them, calls MakeCurrent on the
 * other, and looks through the same static calls (Instance, Current, loggerList, Range) for
 * anything that came across. Those calls take no engine, so the MakeCurrent before a group of
 * checks decides what the checks mean. Install and Of name their engine and work without a switch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/VirtualClock.h"
#include "game/analytics/LogManager.h"
#include "game/analytics/LoggerBase.h"
#include "game/core/DataManager.h"
#include "game/core/GameRunDesc.h"
#include "services/ads/AdService.h"
#include "services/ads/FakeAdService.h"
#include "services/facebook/FacebookAppEvents.h"
#include "services/facebook/FakeFacebookAppEvents.h"
#include "services/gameanalytics/FakeGameAnalytics.h"
#include "services/gameanalytics/GameAnalytics.h"
#include "tests/harness/EngineHarness.h"

namespace {

using tumblix::DataManager;
using tumblix::LogManager;

// Keeps the names of the custom events it received.
class NameLogger : public tumblix::LoggerBase {
  public:
    NameLogger() : LoggerBase("Names") {}
    void LogCustom(std::string_view eventName, const tumblix::LogParameters*) override {
        // Copied into a string because the view need not stay valid after the call.
        names.emplace_back(eventName);
    }
    std::vector<std::string> names;
};

// Two engines alive at once, switched between with MakeCurrent: what one of them holds (its
// managers, its installed services and run settings, its analytics loggers, its generator) the
// other never sees.
class TwoEnginesTest : public ::testing::Test {
  protected:
    // Members are built in order of declaration, so a test that wants to begin with this engine
    // has to switch to it.
    engine::Engine first{tumblix::test::TestEngineDesc()};
    engine::Engine second{tumblix::test::TestEngineDesc()};  // current after construction
};

TEST_F(TwoEnginesTest, EachKeepsItsOwnManagers) {
    first.MakeCurrent();
    DataManager* firstData = DataManager::Instance();
    ASSERT_NE(firstData, nullptr);
    EXPECT_EQ(firstData->engine(), &first);

    second.MakeCurrent();
    // Asked before Instance, which hands back a manager even on an engine that had none, so the
    // same check after it would prove nothing.
    EXPECT_FALSE(DataManager::IsManagerActive()) << "the first engine's manager leaked";
    DataManager* secondData = DataManager::Instance();
    ASSERT_NE(secondData, nullptr);
    EXPECT_NE(secondData, firstData);
    EXPECT_EQ(secondData->engine(), &second);

    first.MakeCurrent();
    EXPECT_EQ(DataManager::Instance(), firstData);
    // The manager goes with its game object at once, with no frame run in between. From here on
    // firstData must not be dereferenced.
    first.DestroyImmediate(firstData->gameObject());
    EXPECT_FALSE(DataManager::IsManagerActive());
    second.MakeCurrent();
    EXPECT_TRUE(DataManager::IsManagerActive()) << "destroying one engine's manager forgot both";
    EXPECT_EQ(DataManager::Instance(), secondData);
}

TEST_F(TwoEnginesTest, EachKeepsItsOwnServices) {
    auto ads = std::make_shared<services::ads::FakeAdService>();
    auto analytics = std::make_shared<services::gameanalytics::FakeGameAnalytics>();
    auto facebook = std::make_shared<services::facebook::FakeFacebookAppEvents>();
    services::ads::AdService::Install(first, ads);
    // The settings come in with the install, so they have to be kept per engine just like the
    // service pointer.
    services::gameanalytics::GameAnalytics::Install(first, analytics, {.gameKey = "first"});
    services::facebook::FacebookAppEvents::Install(first, facebook);

    second.MakeCurrent();
    EXPECT_EQ(services::ads::AdService::Current(), nullptr);
    EXPECT_EQ(services::gameanalytics::GameAnalytics::Current(), nullptr);
    EXPECT_EQ(services::gameanalytics::GameAnalytics::CurrentSettings().gameKey, "");
    EXPECT_EQ(services::facebook::FacebookAppEvents::Current(), nullptr);

    first.MakeCurrent();
    EXPECT_EQ(services::ads::AdService::Current(), ads);
    EXPECT_EQ(services::gameanalytics::GameAnalytics::Current(), analytics);
    EXPECT_EQ(services::gameanalytics::GameAnalytics::CurrentSettings().gameKey, "first");
    EXPECT_EQ(services::facebook::FacebookAppEvents::Current(), facebook);
    // Looks up the second engine while the first is still current: Of must follow its argument.
    EXPECT_EQ(services::ads::AdService::Of(second), nullptr);

    // The first engine is still current here, so Current sees 42. After the switch the seed must
    // be absent, not merely a different number.
    tumblix::GameRunDesc::Install(first, {.fixedSeed = 42});
    EXPECT_EQ(tumblix::GameRunDesc::Current().fixedSeed, 42);
    second.MakeCurrent();
    EXPECT_FALSE(tumblix::GameRunDesc::Current().fixedSeed.has_value());
}

TEST_F(TwoEnginesTest, EachKeepsItsOwnAnalyticsLoggers) {
    // Both loggers carry the name "Names", so a list shared by the engines would show as a refused
    // second logger or as an event that reached the wrong one.
    auto firstNames = std::make_shared<NameLogger>();
    auto secondNames = std::make_shared<NameLogger>();
    first.MakeCurrent();
    LogManager::AddLogger(firstNames);
    LogManager::LogCustom("OnFirst");
    second.MakeCurrent();
    EXPECT_TRUE(LogManager::loggerList().empty());
    LogManager::AddLogger(secondNames);  // the same name: refused only on an engine holding it
    LogManager::LogCustom("OnSecond");
    EXPECT_EQ(firstNames->names, std::vector<std::string>{"OnFirst"});
    EXPECT_EQ(secondNames->names, std::vector<std::string>{"OnSecond"});
}

TEST_F(TwoEnginesTest, EachDrawsFromItsOwnGenerator) {
    std::vector<int> firstDraws, secondDraws;
    first.MakeCurrent();
    // With a shared generator the second engine would start at the ninth draw. Eight draws from a
    // wide range make a chance match very unlikely.
    for (int i = 0; i < 8; ++i) firstDraws.push_back(engine::Random::Range(0, 1000));
    second.MakeCurrent();  // same seed, untouched by the first engine's draws
    for (int i = 0; i < 8; ++i) secondDraws.push_back(engine::Random::Range(0, 1000));
    EXPECT_EQ(firstDraws, secondDraws);
}

}  // namespace
