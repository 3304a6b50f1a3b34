/*
 * Tests the player identity, the leaderboard managers and the nickname generator as they behave
 * with no online service. A manager is created by its Instance call, and its start work runs on
 * the next tick, so the tests set stored values and the title before ticking. Since nothing can be
 * sent offline, the log line about an unsent display name serves as proof that a request reached
 * the identity manager. Stored ids live in the preferences, which outlast a destroyed manager
 * within a test.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "game/analytics/LogManager.h"
#include "game/social/GameCenterManager.h"
#include "game/social/GooglePlayManager.h"
#include "game/social/PlayFabManager.h"
#include "game/social/RandomNicknameGenerator.h"
#include "game/social/SocialManager.h"
#include "tests/harness/EngineFixture.h"

namespace {

using tumblix::GameCenterManager;
using tumblix::GooglePlayManager;
using tumblix::LogManager;
using tumblix::PlayFabManager;

class Events final : public tumblix::LoggerBase {
  public:
    Events() : LoggerBase("Recorder") {}
    void LogCustom(std::string_view eventName, const tumblix::LogParameters* p) override {
        names.emplace_back(eventName);
        // Missing parameters are stored as an empty set, so that names and parameters stay the
        // same length and share an index.
        parameters.push_back(p ? *p : tumblix::LogParameters{});
    }
    std::vector<std::string> names;
    std::vector<tumblix::LogParameters> parameters;
};

class IdentityTest : public tumblix::test::EngineFixture {
  protected:
    void SetUp() override { LogManager::AddLogger(events); }

    // The title has to be set between creation and the tick, because the start work run by the
    // tick checks it.
    PlayFabManager* Started(const std::string& title = "TITLE") {
        PlayFabManager* identity = PlayFabManager::Instance();
        identity->SetPlayfabTitle(title);
        Tick();
        return identity;
    }

    std::shared_ptr<Events> events = std::make_shared<Events>();
};

bool IsHexId(const std::string& id) {
    // The length is checked first, so an id with valid characters but one too many is refused.
    // Lower-case digits are refused too.
    if (id.size() != static_cast<std::size_t>(PlayFabManager::kLocalIdLength)) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

TEST_F(IdentityTest, ComesUpOfflineWithALocalIdThatIsStoredAndKept) {
    PlayFabManager* identity = Started();
    EXPECT_TRUE(identity->IsReady()) << "waits on it end";
    EXPECT_FALSE(identity->IsOnline());
    const std::string id = identity->PlayFabId();
    EXPECT_TRUE(IsHexId(id)) << id;
    EXPECT_EQ(engine::Prefs::GetString(PlayFabManager::kPlayerIdKey), id);
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, PlayFabManager::kTitleMissing));

    // The next start (same store) keeps the id.
    engine().DestroyImmediate(identity->gameObject());
    EXPECT_EQ(Started()->PlayFabId(), id);
}

TEST_F(IdentityTest, AStoredIdThatIsNotOneOfOursIsReplaced) {
    // The last two are near misses: one has the right length but lower-case letters, the other has
    // valid characters but 17 of them.
    for (const char* stored : {"", "short", "0123456789abcdef", "0123456789ABCDEF0"}) {
        SCOPED_TRACE(stored);
        engine::Prefs::SetString(PlayFabManager::kPlayerIdKey, stored);
        PlayFabManager* identity = Started();
        EXPECT_TRUE(IsHexId(identity->PlayFabId()));
        EXPECT_EQ(engine::Prefs::GetString(PlayFabManager::kPlayerIdKey), identity->PlayFabId());
        // Without this the next round would get the same, already started manager, which would not
        // read the new stored value.
        engine().DestroyImmediate(identity->gameObject());
    }
}

TEST_F(IdentityTest, AMissingTitleIsReported) {
    Started("");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "PlayfabTitle is not assigned!!!"));
}

TEST_F(IdentityTest, IdComparisonIsExact) {
    engine::Prefs::SetString(PlayFabManager::kPlayerIdKey, "ABCDEF0123456789");
    // The id is stored already but is read during the tick, so comparisons made before it are
    // against the unset id.
    PlayFabManager* identity = PlayFabManager::Instance();  // not started: empty id
    EXPECT_TRUE(identity->IsMyPlayfabId(""));
    EXPECT_FALSE(identity->IsMyPlayfabId("A"));
    Tick();
    ASSERT_EQ(identity->PlayFabId(), "ABCDEF0123456789");
    EXPECT_TRUE(identity->IsMyPlayfabId("ABCDEF0123456789"));
    EXPECT_FALSE(identity->IsMyPlayfabId("abcdef0123456789"));
    EXPECT_FALSE(identity->IsMyPlayfabId(""));
}

TEST_F(IdentityTest, DisplayNameUpdatesAnswerFalseOfflineAndTheStartTriesNone) {
    PlayFabManager* identity = Started();
    // One second past the delay of the name check, so an attempt would have shown in the log by
    // now.
    AdvanceSeconds(PlayFabManager::kCheckPlayerNameDelay + 1.0);
    EXPECT_FALSE(log().Contains(engine::LogLevel::Info, "display name not sent"))
        << "offline, no name is made for a new player";
    // The two variables start at the opposite of what is expected, so a callback that never ran
    // cannot pass. No tick follows the call: the answer must come before UpdateDisplayName
    // returns, which also keeps the captured locals valid.
    bool called = false;
    bool result = true;
    identity->UpdateDisplayName("Somebody", [&](bool ok) {
        called = true;
        result = ok;
    });
    EXPECT_TRUE(called);
    EXPECT_FALSE(result);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "display name not sent: Somebody"));
}

TEST_F(IdentityTest, OfflineTheWaitsForTheServiceLeaveAnIdleWindowAsleep) {
    Started();
    AdvanceFrames(2);  // activation, then the three routines are waiting
    ASSERT_EQ(PlayFabManager::Instance()->RoutineCount(), 3u);
    // The only wake-up due is the player-name check's timer; the two routines that wait for
    // the service do not ask for a frame.
    const double wake = engine().SecondsUntilNextRoutineWake();
    // The lower bound leaves 0.1 seconds for the frames already run. If a waiting routine asked
    // for every frame, the wake time would be close to zero and fail here.
    EXPECT_GT(wake, PlayFabManager::kCheckPlayerNameDelay - 0.1);
    EXPECT_LE(wake, PlayFabManager::kCheckPlayerNameDelay);
    // The name check's timer has long run out by then, yet the count stays at three because that
    // routine moves on to its next wait.
    AdvanceSeconds(60.0);
    EXPECT_FALSE(log().Contains(engine::LogLevel::Info, "display name not sent"));
    EXPECT_EQ(PlayFabManager::Instance()->RoutineCount(), 3u)
        << "the name check waits for the social manager, the other two for the service";
}

TEST_F(IdentityTest, ServerTimeIsTheLocalClock) {
    PlayFabManager* identity = Started();
    const auto before = std::chrono::system_clock::now();
    // A null callback must be accepted.
    identity->GetServerTimeImmediate(nullptr);
    EXPECT_GE(identity->GetServerTime(), before);
    EXPECT_EQ(identity->GetServerTimeDayOfYear(),
              PlayFabManager::DayOfYear(identity->GetServerTime()));
}

TEST(PlayFabManager, DayOfYearCountsInLocalTime) {
    struct Case {
        int year, month, day, expected;
    };
    // Days count from 1, unlike tm_yday, which counts from 0. 1 March 2024 gives 31 + 29 + 1 = 61,
    // and the last days of 2024 and 2023 differ by the leap day.
    for (const Case c : {Case{2024, 12, 31, 366}, Case{2023, 12, 31, 365}, Case{2025, 1, 1, 1},
                         Case{2024, 3, 1, 61}}) {
        std::tm local{};
        local.tm_year = c.year - 1900;
        local.tm_mon = c.month - 1;
        local.tm_mday = c.day;
        // Noon keeps the date the same if daylight saving shifts the time by an hour, and -1 below
        // lets mktime work out whether it applies.
        local.tm_hour = 12;
        local.tm_isdst = -1;
        const auto time = std::chrono::system_clock::from_time_t(std::mktime(&local));
        EXPECT_EQ(PlayFabManager::DayOfYear(time), c.expected) << c.year << "-" << c.month;
    }
}

TEST(PlayFabManager, RandomStringIsCapitalLettersOfTheAskedLength) {
    for (const int size : {-1, 0, 1, 5, 40}) {
        const std::string text = PlayFabManager::RandomString(size);
        // The clamp comes before the cast, as -1 cast to size_t would be a huge number. A negative
        // size must give an empty string.
        EXPECT_EQ(text.size(), static_cast<std::size_t>(std::max(size, 0)));
        for (const char c : text) EXPECT_TRUE(c >= 'A' && c <= 'Z') << text;
    }
}

TEST(RandomNicknameGenerator, NamesAlternateVowelsAndConsonants) {
    // Has to be created before the first Generate call and outlive the last one.
    tumblix::test::EngineHarness harness;  // the generator draws from the engine's Random
    tumblix::RandomNicknameGenerator generator;
    const auto isVowel = [](char c) {
        return tumblix::RandomNicknameGenerator::vowels.find(c) != std::string_view::npos;
    };
    for (int round = 0; round < 50; ++round) {
        // Lengths run from 1 to 11 and are each drawn at least four times in the 50 rounds. A name
        // of length 1 has no neighbours to compare, so just its size is checked.
        const std::string name = generator.Generate(1 + round % 11);
        ASSERT_EQ(name.size(), static_cast<std::size_t>(1 + round % 11));
        for (std::size_t i = 1; i < name.size(); ++i)
            EXPECT_NE(isVowel(name[i]), isVowel(name[i - 1])) << name;
    }
}

TEST_F(IdentityTest, LeaderboardManagersAreReadyWithAnEmptyTable) {
    GooglePlayManager* google = GooglePlayManager::Instance();
    GameCenterManager* center = GameCenterManager::Instance();
    Tick();
    EXPECT_TRUE(google->IsReady());
    EXPECT_TRUE(center->IsReady());
    EXPECT_FALSE(google->GetLeaderboardName("Total").has_value());
    EXPECT_FALSE(center->GetLeaderboardName("Daily").has_value());
    EXPECT_FALSE(google->isLoggedIn);
}

TEST_F(IdentityTest, GameCenterAuthenticationSetsTheFlagAndReportsOnce) {
    GameCenterManager* center = GameCenterManager::Instance();
    // The same manager handles the failure and then the success, so the second round also shows
    // that the flag and the dictionary entry are overwritten.
    for (const bool success : {false, true}) {
        SCOPED_TRACE(success);
        events->names.clear();
        events->parameters.clear();
        log().Clear();
        center->ProcessAuthentication(success);
        EXPECT_EQ(center->isLoggedIn, success);
        EXPECT_TRUE(center->IsReady());
        // Stops here if no event came, since parameters[0] is read below.
        ASSERT_EQ(events->names, std::vector<std::string>{"GC_Login_Finish"});
        const tumblix::LogParameters expected{
            {"LoginResult", std::string(success ? "True" : "False")}};
        EXPECT_EQ(events->parameters[0], expected);
        EXPECT_EQ(center->logDict.size(), 1u) << "one entry after two calls";
        EXPECT_EQ(log().Contains(engine::LogLevel::Info, "Failed to authenticate"), !success);
    }
}

TEST_F(IdentityTest, NameUpdatesReachTheIdentityServiceFiveSecondsAfterItIsReady) {
    GooglePlayManager* google = GooglePlayManager::Instance();
    google->StartRoutine(google->UpdatePlayfabName("Champion"));
    // Longer than the delay itself, so the silence shows that the five seconds do not start to
    // count before the identity manager is ready.
    AdvanceSeconds(10.0);
    EXPECT_FALSE(log().Contains(engine::LogLevel::Info, "display name not sent: Champion"))
        << "waits for the identity service";
    Started();
    log().Clear();
    // The two advances end 0.1 seconds before and 0.1 seconds after the delay, which pins the
    // moment from both sides.
    AdvanceSeconds(GooglePlayManager::kUpdateNameDelay - 0.1);
    EXPECT_FALSE(log().Contains(engine::LogLevel::Info, "display name not sent: Champion"));
    AdvanceSeconds(0.2);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "display name not sent: Champion"));
}

}  // namespace
