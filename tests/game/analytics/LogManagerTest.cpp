/*
 * Checks LogManager as a dispatcher, then what the two real loggers make of its calls. Recording
 * and throwing loggers show which loggers are kept, in what order they are called and which
 * parameter map they get. The mapping tests put the GameAnalytics and Facebook loggers over fake
 * services, make one dispatcher call per table row and compare the events that arrive in each
 * fake. LogManager is used through static calls, so its logger list is shared state that the
 * fixture clears before each test. The last test goes past the dispatcher and reaches the service
 * installed on the engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/analytics/FacebookLogHelper.h"
#include "game/analytics/GameAnalyticsLogHelper.h"
#include "game/analytics/LogManager.h"
#include "services/facebook/FakeFacebookAppEvents.h"
#include "services/gameanalytics/FakeGameAnalytics.h"
#include "services/gameanalytics/GameAnalytics.h"
#include "tests/harness/EngineHarness.h"

namespace {

using tumblix::Decimal;
using tumblix::LoggerBase;
using tumblix::LogManager;
using tumblix::LogParameters;

// Remembers what it received, in one shared journal so the order across loggers shows.
class RecordingLogger : public LoggerBase {
  public:
    // The name is assigned in the body because it may be nullopt, which stands for a logger
    // without a name. The journal belongs to the fixture and is only pointed to.
    RecordingLogger(std::optional<std::string> name, std::vector<std::string>* journal)
        : journal_(journal) {
        loggerName = std::move(name);
    }
    void LogCustom(std::string_view eventName, const LogParameters* parameters) override {
        // An entry reads "logger:event", for example "Facebook:LevelStarted_7"; an unnamed logger
        // shows as "?".
        journal_->push_back(loggerName.value_or("?") + ":" + std::string(eventName));
        lastParameters = parameters;
    }
    void LogAchieveLevel(std::string_view, const LogParameters* logDict) override {
        lastParameters = logDict;
    }
    // Holds the address alone, so that tests can tell whether two loggers got the same map. The
    // map behind it may be a temporary of the dispatcher, so don't read through this pointer after
    // the call.
    const LogParameters* lastParameters = nullptr;

  private:
    std::vector<std::string>* journal_;
};

class ThrowingLogger : public LoggerBase {
  public:
    ThrowingLogger() : LoggerBase("Throwing") {}
    void LogCustom(std::string_view, const LogParameters*) override {
        throw std::runtime_error("back end down");
    }
};

// Each test's loggers are registered on its own engine and end with it.
class LogManagerTest : public ::testing::Test {
  protected:
    tumblix::test::EngineHarness harness;
    // Starts from an empty list; the tests compare the whole list and use fixed indexes into it.
    void SetUp() override { LogManager::RemoveAllLoggers(); }

    std::shared_ptr<RecordingLogger> Recorder(std::optional<std::string> name) {
        return std::make_shared<RecordingLogger>(std::move(name), &journal);
    }
    std::vector<std::optional<std::string>> Names() const {
        std::vector<std::optional<std::string>> names;
        // A null entry in the list would crash here, so this relies on AddLoggers skipping nulls.
        for (const auto& l : LogManager::loggerList()) names.push_back(l->loggerName);
        return names;
    }
    // Declared after the harness and so destroyed before it, while loggers may still be registered
    // on the engine. That works because RecordingLogger doesn't touch the journal when it is
    // destroyed.
    std::vector<std::string> journal;
};

struct RegistrationCase {
    const char* label;
    std::vector<std::optional<std::string>> added;
    std::vector<std::optional<std::string>> expected;
    friend void PrintTo(const RegistrationCase& c, std::ostream* os) { *os << c.label; }
};

class LogManagerRegistration : public LogManagerTest,
                               public ::testing::WithParamInterface<RegistrationCase> {};

TEST_P(LogManagerRegistration, KeepsOneLoggerPerName) {
    for (const auto& name : GetParam().added) LogManager::AddLogger(Recorder(name));
    EXPECT_EQ(Names(), GetParam().expected);
}

// On a repeated name the first logger stays and the later one is dropped: Facebook, GameAnalytics,
// Facebook leaves Facebook, GameAnalytics. Names are compared with their letter case. A missing
// name counts as a name of its own, so two unnamed loggers leave one, but nullopt and the empty
// string are different and both stay.
INSTANTIATE_TEST_SUITE_P(
    Names, LogManagerRegistration,
    ::testing::Values(
        RegistrationCase{"two_names", {"GameAnalytics", "Facebook"}, {"GameAnalytics", "Facebook"}},
        RegistrationCase{
            "same_name", {"Facebook", "GameAnalytics", "Facebook"}, {"Facebook", "GameAnalytics"}},
        RegistrationCase{"case_sensitive", {"facebook", "Facebook"}, {"facebook", "Facebook"}},
        RegistrationCase{"two_unnamed", {std::nullopt, std::nullopt}, {std::nullopt}},
        RegistrationCase{"unnamed_and_empty", {std::nullopt, ""}, {std::nullopt, ""}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(LogManagerTest, AddLoggersAppliesTheNameRuleInsideTheListAndIgnoresNone) {
    LogManager::AddLoggers(nullptr);
    EXPECT_TRUE(LogManager::loggerList().empty());
    // The second "A" repeats a name within the same list, and the trailing null has to be skipped
    // without ending up as an entry.
    const std::vector<std::shared_ptr<LoggerBase>> list{Recorder("A"), Recorder("B"), Recorder("A"),
                                                        nullptr};
    LogManager::AddLoggers(&list);
    EXPECT_EQ(Names(), (std::vector<std::optional<std::string>>{"A", "B"}));
    // Names alone can't show which "A" was kept; the pointer proves it is the first one and not a
    // replacement.
    EXPECT_EQ(LogManager::loggerList()[0], list[0]);
}

TEST_F(LogManagerTest, CustomEventsReachEveryLoggerInRegistrationOrder) {
    LogManager::AddLogger(Recorder("GameAnalytics"));
    LogManager::AddLogger(Recorder("Facebook"));
    LogManager::LogCustom("InGame_UndoMove");
    LogManager::LogCustom("LevelStarted_7");
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "GameAnalytics:InGame_UndoMove", "Facebook:InGame_UndoMove",
                           "GameAnalytics:LevelStarted_7", "Facebook:LevelStarted_7"}));
}

TEST_F(LogManagerTest, EmptyOrAbsentEventNameReachesNoLogger) {
    LogManager::AddLogger(Recorder("A"));
    const LogParameters parameters{{"k", std::string("v")}};
    LogManager::LogCustom("", &parameters);
    // A default string_view has a null data pointer, unlike the empty literal above; both have to
    // be stopped before any logger is called.
    LogManager::LogCustom(std::string_view{}, &parameters);
    EXPECT_TRUE(journal.empty());
}

TEST_F(LogManagerTest, PassesTheCallersMapUnchangedAndOneBuiltMapToEveryLogger) {
    auto a = Recorder("A");
    auto b = Recorder("B");
    LogManager::AddLogger(a);
    LogManager::AddLogger(b);
    const LogParameters parameters{{"Duration", std::string("3")}};
    LogManager::LogCustom("LoadingCompleted", &parameters);
    // Addresses are compared, not contents: the dispatcher must hand on the caller's own map and
    // not a copy.
    EXPECT_EQ(a->lastParameters, &parameters);
    EXPECT_EQ(b->lastParameters, &parameters);
    LogManager::LogCustom("LoadingCompleted");
    EXPECT_EQ(a->lastParameters, nullptr);

    // The caller passes only the level text, so the dispatcher has to build the map itself. Equal
    // addresses in both loggers show that it is built once per call, not once per logger.
    LogManager::LogAchieveLevel("12");
    ASSERT_NE(a->lastParameters, nullptr);
    EXPECT_EQ(a->lastParameters, b->lastParameters);
}

TEST_F(LogManagerTest, AFailingLoggerDoesNotStopTheNextOne) {
    // The throwing logger has to be registered first. Behind the recorder it would fail after the
    // journal entry was written, and the test would prove nothing.
    LogManager::AddLogger(std::make_shared<ThrowingLogger>());
    LogManager::AddLogger(Recorder("After"));
    EXPECT_NO_THROW(LogManager::LogCustom("ConnectionStatus"));
    EXPECT_EQ(journal, std::vector<std::string>{"After:ConnectionStatus"});
}

// The two real loggers over fake back ends: what each dispatcher call becomes.
class LoggerMappingTest : public LogManagerTest {
  protected:
    void SetUp() override {
        // The base SetUp clears the logger list, so it has to run before the two loggers are
        // added.
        LogManagerTest::SetUp();
        ga = std::make_shared<services::gameanalytics::FakeGameAnalytics>();
        // Set before the logger exists, so that events get through only if the logger has
        // initialised its service.
        ga->refuseBeforeInitialize = true;
        fb = std::make_shared<services::facebook::FakeFacebookAppEvents>();
        LogManager::AddLogger(std::make_shared<tumblix::GameAnalyticsLogHelper>(
            ga, services::gameanalytics::GameAnalyticsSettings{.gameKey = "game-key"}));
        LogManager::AddLogger(std::make_shared<tumblix::FacebookLogHelper>(fb));
    }
    std::shared_ptr<services::gameanalytics::FakeGameAnalytics> ga;
    std::shared_ptr<services::facebook::FakeFacebookAppEvents> fb;
};

TEST_F(LoggerMappingTest, GameAnalyticsLoggerInitialisesItsServiceOnceWithTheSettings) {
    EXPECT_EQ(ga->initializeCount(), 1);
    EXPECT_EQ(ga->lastSettings().gameKey, "game-key");
    EXPECT_EQ(LogManager::loggerList()[0]->loggerName, "GameAnalytics");
    EXPECT_EQ(LogManager::loggerList()[1]->loggerName, "Facebook");
}

// What one Facebook event should look like. Parameters set to nullopt mean that the event came
// without a map, which the comparison keeps apart from an empty map. The amount stays 0 except for
// purchases.
struct FbExpect {
    std::string kind;
    std::string name;
    std::optional<LogParameters> parameters;
    float amount = 0;
};

// One dispatcher call with the events expected in each fake; an empty list means that this back
// end must receive nothing. The call is a plain function pointer, so its lambda can't capture and
// reaches the loggers through LogManager's static methods.
struct MappingCase {
    const char* label;
    void (*call)();
    std::vector<services::gameanalytics::FakeGameAnalytics::Event> ga;
    std::vector<FbExpect> fb;
    friend void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.label; }
};

class LoggerMapping : public LoggerMappingTest,
                      public ::testing::WithParamInterface<MappingCase> {};

TEST_P(LoggerMapping, TranslatesEachCallForEachBackEnd) {
    // The table is built before any fixture exists, so the call is stored there and made here,
    // once SetUp has registered the loggers.
    GetParam().call();
    const auto& gaEvents = ga->events();
    // Stops on a different count, because the loop below indexes the expected list with the same
    // i. The initialize call made in SetUp isn't among these events.
    ASSERT_EQ(gaEvents.size(), GetParam().ga.size());
    for (std::size_t i = 0; i < gaEvents.size(); ++i) {
        const auto& want = GetParam().ga[i];
        EXPECT_EQ(gaEvents[i].kind, want.kind);
        EXPECT_EQ(gaEvents[i].id, want.id);
        EXPECT_EQ(gaEvents[i].amount, want.amount);
        EXPECT_EQ(gaEvents[i].currency, want.currency);
        EXPECT_EQ(gaEvents[i].itemType, want.itemType);
        EXPECT_EQ(gaEvents[i].cartType, want.cartType);
        // No row lists a receipt or signature: both must stay unset for each event, purchases
        // included.
        EXPECT_EQ(gaEvents[i].receipt, std::nullopt);
        EXPECT_EQ(gaEvents[i].signature, std::nullopt);
    }
    const auto& fbEvents = fb->events();
    ASSERT_EQ(fbEvents.size(), GetParam().fb.size());
    for (std::size_t i = 0; i < fbEvents.size(); ++i) {
        const auto& want = GetParam().fb[i];
        EXPECT_EQ(fbEvents[i].kind, want.kind);
        EXPECT_EQ(fbEvents[i].name, want.name);
        EXPECT_EQ(fbEvents[i].valueToSum, std::nullopt);
        EXPECT_FLOAT_EQ(fbEvents[i].amount, want.amount);
        // The presence has to match before the contents are read: the branch below dereferences
        // both optionals.
        ASSERT_EQ(fbEvents[i].parameters.has_value(), want.parameters.has_value());
        if (want.parameters) {
            ASSERT_EQ(fbEvents[i].parameters->size(), want.parameters->size());
            for (const auto& [key, value] : *want.parameters) {
                ASSERT_TRUE(fbEvents[i].parameters->contains(key)) << key;
                // std::get throws if the value isn't held as a string, so a number stored under
                // the right key fails as well.
                EXPECT_EQ(std::get<std::string>(fbEvents[i].parameters->at(key)),
                          std::get<std::string>(value));
            }
        }
    }
}

using GaEvent = services::gameanalytics::FakeGameAnalytics::Event;

// GameAnalytics takes a purchase amount in whole hundredths, Facebook as a float. Decimal(199, 2)
// is 1.99 and becomes 199 and 1.99f. Decimal(999, 3) is 0.999, or 99.9 hundredths, which is cut to
// 99 and not rounded to 100, while Facebook still gets 0.999f. Without a price neither back end
// gets an event. A reached level goes to Facebook alone; an unlocked achievement goes to both, but
// the GameAnalytics id is fixed and doesn't contain the "7".
INSTANTIATE_TEST_SUITE_P(
    Table, LoggerMapping,
    ::testing::Values(
        MappingCase{"custom_with_parameters",
                    [] {
                        LogManager::LogCustom("ConnectionStatus",
                                              {{"ConnectionState", std::string("Online")}});
                    },
                    {GaEvent{.kind = "design", .id = "ConnectionStatus"}},
                    {FbExpect{"appEvent", "ConnectionStatus",
                              LogParameters{{"ConnectionState", std::string("Online")}}}}},
        MappingCase{"custom_without_parameters",
                    [] { LogManager::LogCustom("LevelStarted_7"); },
                    {GaEvent{.kind = "design", .id = "LevelStarted_7"}},
                    {FbExpect{"appEvent", "LevelStarted_7", std::nullopt}}},
        MappingCase{"purchase",
                    [] { LogManager::LogPurchase(Decimal(199, 2), "USD", true, "coins_100"); },
                    {GaEvent{.kind = "business",
                             .id = "coins_100",
                             .currency = "USD",
                             .amount = 199,
                             .itemType = "CoinPack",
                             .cartType = "Cart"}},
                    {FbExpect{"purchase", "",
                              LogParameters{{"PackageName", std::string("coins_100")}}, 1.99f}}},
        MappingCase{
            "purchase_cut_toward_zero",
            [] { LogManager::LogPurchase(Decimal(999, 3), "EUR", false, "p"); },
            {GaEvent{.kind = "business",
                     .id = "p",
                     .currency = "EUR",
                     .amount = 99,
                     .itemType = "CoinPack",
                     .cartType = "Cart"}},
            {FbExpect{"purchase", "", LogParameters{{"PackageName", std::string("p")}}, 0.999f}}},
        MappingCase{"purchase_without_price",
                    [] { LogManager::LogPurchase(std::nullopt, "USD", true, "p"); },
                    {},
                    {}},
        MappingCase{"checkout_share_rating",
                    [] {
                        // These three calls share a row because neither back end may receive
                        // anything from any of them.
                        LogManager::LogStartCheckout(Decimal(1, 0), "USD", 1);
                        LogManager::LogShare("m", "n", "t", "i");
                        LogManager::LogRating("n", "t", "i");
                    },
                    {},
                    {}},
        MappingCase{"achieve_level",
                    [] { LogManager::LogAchieveLevel("12"); },
                    {},
                    {FbExpect{"appEvent", "fb_mobile_level_achieved",
                              LogParameters{{"Level", std::string("12")}}}}},
        MappingCase{"unlock_achievement",
                    [] { LogManager::LogUnlockAchievement("7"); },
                    {GaEvent{.kind = "design", .id = "Achievement_Unlocked"}},
                    {FbExpect{"appEvent", "fb_mobile_achievement_unlocked",
                              LogParameters{{"Description", std::string("7")}}}}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(LoggerMappingTest, AFailingGameAnalyticsDoesNotKeepTheEventFromFacebook) {
    // Switched on after SetUp, so initialisation has already succeeded and it is the event call
    // itself that fails.
    ga->throwOnEveryCall = true;
    LogManager::LogCustom("InGame_Restart");
    EXPECT_TRUE(ga->events().empty());
    EXPECT_EQ(fb->AppEventNames(), std::vector<std::string>{"InGame_Restart"});
}

TEST_F(LogManagerTest, AnUninitialisedBackEndIsDroppedWhileTheOtherReceives) {
    auto ga = std::make_shared<services::gameanalytics::FakeGameAnalytics>();
    ga->refuseBeforeInitialize = true;
    ga->throwOnEveryCall = true;  // Initialize fails, so the service stays uninitialised
    auto fb = std::make_shared<services::facebook::FakeFacebookAppEvents>();
    // Has to exist before the logger is added, because the failing Initialize is logged at that
    // point.
    engine::LogCapture capture;
    LogManager::AddLogger(std::make_shared<tumblix::GameAnalyticsLogHelper>(
        ga, services::gameanalytics::GameAnalyticsSettings{}));
    LogManager::AddLogger(std::make_shared<tumblix::FacebookLogHelper>(fb));
    // The service stops throwing here, so the event is lost because the service was never
    // initialised and not because the call throws.
    ga->throwOnEveryCall = false;
    LogManager::LogCustom("LoadingCompleted");
    EXPECT_TRUE(ga->events().empty());
    EXPECT_EQ(fb->AppEventNames(), std::vector<std::string>{"LoadingCompleted"});
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "GameAnalyticsLogHelper :: Initialize :: Exception --> "));
}

TEST(GameAnalyticsLogHelper, ProgressionEventGoesToTheInstalledServiceWithTheLevelInText) {
    using services::gameanalytics::GameAnalytics;
    using services::gameanalytics::GAProgressionStatus;
    tumblix::test::EngineHarness harness;
    auto ga = std::make_shared<services::gameanalytics::FakeGameAnalytics>();
    // SendProgressionEvent is static and gets no service passed in; it finds the one installed on
    // the current engine. No logger is registered in this test.
    GameAnalytics::Install(harness.engine(), ga);
    tumblix::GameAnalyticsLogHelper::SendProgressionEvent(GAProgressionStatus::Start, 12);
    tumblix::GameAnalyticsLogHelper::SendProgressionEvent(GAProgressionStatus::Complete, 12);
    ASSERT_EQ(ga->events().size(), 2u);
    EXPECT_EQ(ga->events()[0].kind, "progression");
    EXPECT_EQ(ga->events()[0].id, "12");
    EXPECT_EQ(ga->events()[0].status, GAProgressionStatus::Start);
    EXPECT_EQ(ga->events()[1].status, GAProgressionStatus::Complete);

    // Installing null takes the service away again. The next call then has to log the exception
    // and not let it reach the caller.
    GameAnalytics::Install(harness.engine(), nullptr);
    engine::LogCapture capture;
    EXPECT_NO_THROW(
        tumblix::GameAnalyticsLogHelper::SendProgressionEvent(GAProgressionStatus::Start, 1));
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error,
                         "GameAnalyticsLogHelper :: SendProgressionEvent :: Exception --> "));
}

}  // namespace
