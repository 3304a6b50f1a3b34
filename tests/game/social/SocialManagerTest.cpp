/*
 * Tests the social manager against two networks: a scripted fake for most tests, and the local
 * network with its log-in screen and profile file for the last. Creating the manager starts the
 * service, so a network has to be installed first. With the fake, a test makes a request, then
 * supplies the answer by hand and checks the callback, the logged events and what the manager
 * kept. Link shares and delayed answers run as routines and need ticks between those steps, while
 * log-ins and feed shares react within the call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/analytics/LogManager.h"
#include "game/social/FriendInfo.h"
#include "game/social/ISocialHelper.h"
#include "game/social/SocialManager.h"
#include "services/social/FakeSocialNetwork.h"
#include "services/social/LocalSocialNetwork.h"
#include "services/social/SocialNetwork.h"
#include "tests/harness/EngineFixture.h"
#include "tests/harness/PointerDriver.h"
#include "tests/harness/TempDir.h"

namespace {

using services::social::FakeSocialNetwork;
using services::social::GraphResult;
using services::social::LoginResult;
using services::social::ShareResult;
using tumblix::LogManager;
using tumblix::SocialManager;
using Json = nlohmann::ordered_json;

class EventNames final : public tumblix::LoggerBase {
  public:
    EventNames() : LoggerBase("Recorder") {}
    void LogCustom(std::string_view eventName, const tumblix::LogParameters*) override {
        // Copies the text, since the view need not stay valid after the call. The parameters are
        // ignored because these tests compare names and their order.
        names.emplace_back(eventName);
    }
    std::vector<std::string> names;
};

class Links final : public tumblix::ISocialHelper {
  public:
    // The question mark, equals signs and ampersand matter: the store share puts this address
    // inside another one and has to escape them.
    std::string GetAppDownloadLink() override { return "https://store.example/app?id=t&x=1"; }
    std::string GetSocialShareLink() override { return "https://t.example/share.png"; }
    std::string GetFacebookPage() override { return "https://social.example/tumblix"; }
};

class SocialManagerTest : public tumblix::test::EngineFixture {
  protected:
    void SetUp() override {
        LogManager::AddLogger(events);
        // Comes before any Instance call, as the manager contacts the installed network while it
        // is being created.
        services::social::SocialNetwork::Install(engine(), fake);
    }

    // The manager, its service started (answered true) and the links installed.
    SocialManager* Started() {
        SocialManager* social = SocialManager::Instance();
        fake->AnswerInit(true);
        social->socialHelper = std::make_shared<Links>();
        social->GOOGLE_PLAY_SHARER = "https://share.example/?url=";
        Tick();
        return social;
    }

    std::shared_ptr<FakeSocialNetwork> fake = std::make_shared<FakeSocialNetwork>();
    std::shared_ptr<EventNames> events = std::make_shared<EventNames>();
};

using Names = std::vector<std::string>;

TEST_F(SocialManagerTest, StartsTheServiceOnCreationAndIsReadyOnceItAnswered) {
    struct Case {
        bool success;
        int activations;
        bool failureLine;
    };
    for (const Case c : {Case{true, 1, false}, Case{false, 0, true}}) {
        SCOPED_TRACE(c.success);
        // A fresh network sets the call counters back to zero, and it is installed before the
        // manager is created so that the new manager uses it.
        fake = std::make_shared<FakeSocialNetwork>();
        services::social::SocialNetwork::Install(engine(), fake);
        log().Clear();
        SocialManager* social = SocialManager::Instance();
        EXPECT_EQ(fake->initCalls, 1);
        EXPECT_FALSE(social->IsReady()) << "not ready before the service answered";
        fake->AnswerInit(c.success);
        // A failed start also makes the manager ready, so code that waits for it does not hang;
        // the failure shows just in the log and in the missing activation.
        EXPECT_TRUE(social->IsReady());
        EXPECT_EQ(fake->activations, c.activations);
        EXPECT_EQ(log().Contains(engine::LogLevel::Info, SocialManager::kInitFailed),
                  c.failureLine);
        // The next round needs a manager that goes through creation again.
        engine().DestroyImmediate(social->gameObject());
    }
}

TEST_F(SocialManagerTest, AServiceStartedEarlierIsActivatedAndTheManagerReadyAtOnce) {
    // Set before the manager exists, because the check for a running service is made on creation.
    fake->initialized = true;
    SocialManager* social = SocialManager::Instance();
    EXPECT_EQ(fake->initCalls, 0);
    EXPECT_EQ(fake->activations, 1);
    EXPECT_TRUE(social->IsReady());
}

TEST_F(SocialManagerTest, TheServiceScreensStillTheGameUntilTheyAreGone) {
    Started();
    // The argument tells whether the game is shown: false stops scaled time, true lets it run
    // again.
    fake->HideGame(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    const float before = engine::Time::time();
    AdvanceSeconds(1.0);
    // An exact comparison of floats is right here, as a time scale of 0 adds nothing to the clock.
    EXPECT_EQ(engine::Time::time(), before) << "scaled time stands still";
    fake->HideGame(true);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SocialManagerTest, LoginOutcomesGiveTheirEventAndTheLoggedInState) {
    struct Case {
        const char* name;
        LoginResult answer;
        bool loggedInAfter;
        Names events;
        bool reported;
    };
    // The last case has no error and no cancel, yet the network is still logged out. It logs no
    // event but must answer false, so success is judged by the logged-in state and not by the
    // empty error.
    const Case cases[] = {
        {"accepted", LoginResult{}, true, {"LogInFacebookSuccess"}, true},
        {"cancelled", LoginResult{.cancelled = true}, false, {"LogInFacebookCancel"}, false},
        {"failed", LoginResult{.error = "network down"}, false, {"LogInFacebookError"}, false},
        {"no error but not logged in", LoginResult{}, false, {}, false},
    };
    SocialManager* social = Started();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The accepted case leaves the network logged in, and a log-in request would then do
        // nothing, so the state is reset for each case.
        fake->loggedIn = false;
        events->names.clear();
        // Empty means the callback has not run, which a plain bool could not tell apart from an
        // answer of false.
        std::optional<bool> reported;
        social->LogInFacebook([&](bool loggedIn) { reported = loggedIn; });
        EXPECT_FALSE(reported.has_value()) << "nothing before the answer";
        ASSERT_TRUE(fake->AnswerLogin(c.answer, c.loggedInAfter));
        EXPECT_EQ(events->names, c.events);
        ASSERT_TRUE(reported.has_value());
        EXPECT_EQ(*reported, c.reported);
    }
    EXPECT_EQ(fake->loginPermissions.back(), std::vector<std::string>{})
        << "the service's default read permissions";
}

TEST_F(SocialManagerTest, LoginWhileLoggedInAsksNothingAndRunsNoCallback) {
    SocialManager* social = Started();
    // In this state the callback is not run, so callers have to check the state first instead of
    // waiting for an answer.
    fake->loggedIn = true;
    bool called = false;
    social->LogInFacebook([&](bool) { called = true; });
    EXPECT_TRUE(fake->loginPermissions.empty());
    EXPECT_FALSE(called);
    EXPECT_TRUE(events->names.empty());
}

TEST_F(SocialManagerTest, FriendAnswersFillTheDictionaryOnce) {
    struct Case {
        const char* name;
        GraphResult answer;
        std::vector<std::pair<std::string, std::string>> friends;
        bool errorLine;
    };
    // An answer without a usable list is quietly taken as no friends; just an error answer is
    // logged. In the last case the first "2" wins, the number 3 and the missing id are skipped,
    // and "4" stays with an empty name because 7 is not text.
    const Case cases[] = {
        {"no data list", GraphResult{.result = Json{{"summary", 1}}}, {}, false},
        {"data is not a list", GraphResult{.result = Json{{"data", "x"}}}, {}, false},
        {"error answer", GraphResult{.error = "social/profile.json: not valid JSON"}, {}, true},
        {"duplicates and bad ids",
         GraphResult{.result = Json{{"data", Json::array({Json{{"id", "2"}, {"name", "Sam"}},
                                                          Json{{"id", "2"}, {"name", "Sam 2"}},
                                                          Json{{"id", 3}, {"name", "Number"}},
                                                          Json{{"name", "No id"}},
                                                          Json{{"id", "4"}, {"name", 7}}})}}},
         {{"2", "Sam"}, {"4", ""}},
         false},
    };
    SocialManager* social = Started();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Answers add to the dictionary, so it is emptied to keep one case's friends out of the
        // next.
        social->friendDict.clear();
        log().Clear();
        social->RequestFriendsDetails();
        EXPECT_EQ(fake->graphQueries.back(), "/me/friends?fields=id,name");
        ASSERT_TRUE(fake->AnswerGraph(c.answer));
        std::vector<std::pair<std::string, std::string>> held;
        for (const auto& [id, info] : social->friendDict) held.emplace_back(id, info.friendName);
        EXPECT_EQ(held, c.friends);
        EXPECT_EQ(log().Contains(engine::LogLevel::Error, "GetFriendsCallback"), c.errorLine);
    }
    // Relies on the last case of the table having left friend "2" in the dictionary; a case added
    // after it could break this.
    ASSERT_NE(social->GetFriendInfo("2"), nullptr);
    EXPECT_EQ(social->GetFriendInfo("nobody"), nullptr);
}

TEST_F(SocialManagerTest, MyDetailsAreKeptForTheLoginRow) {
    SocialManager* social = Started();
    social->RequestMyDetails();
    EXPECT_EQ(fake->graphQueries.back(), "/me?fields=id,name");
    fake->AnswerGraph(GraphResult{.result = Json{{"id", "1"}, {"name", "Alex"}}});
    // The id and the name are both taken from the one answer.
    EXPECT_EQ(social->myId, "1");
    EXPECT_EQ(social->myName, "Alex");
}

TEST_F(SocialManagerTest, LinkShareLoggedInReportsEachOutcome) {
    struct Case {
        const char* name;
        ShareResult answer;
        bool reported;
        Names events;
    };
    // A post without an id still counts as success: the outcome follows from the cancel flag and
    // the error, not from the id.
    const Case cases[] = {
        {"posted with an id",
         ShareResult{.postId = "p1"},
         true,
         {"ShareLinkOnFacebook", "ShareLinkOnFacebookSuccess"}},
        {"posted without an id",
         ShareResult{},
         true,
         {"ShareLinkOnFacebook", "ShareLinkOnFacebookSuccess"}},
        {"cancelled",
         ShareResult{.cancelled = true},
         false,
         {"ShareLinkOnFacebook", "ShareLinkOnFacebookFail"}},
        {"failed",
         ShareResult{.error = "rejected"},
         false,
         {"ShareLinkOnFacebook", "ShareLinkOnFacebookFail"}},
    };
    SocialManager* social = Started();
    fake->loggedIn = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events->names.clear();
        std::optional<bool> reported;
        social->ShareLinkOnFacebook("Come and play", [&](bool ok) { reported = ok; });
        // The share runs as a routine, so the request reaches the network in the tick and not in
        // the call above.
        Tick();
        // Guards the back() call below, which is undefined on an empty list.
        ASSERT_FALSE(fake->linkShares.empty());
        const auto& shared = fake->linkShares.back();
        EXPECT_EQ(shared.contentUrl, "https://store.example/app?id=t&x=1");
        EXPECT_EQ(shared.contentTitle, "Tumblix");
        EXPECT_EQ(shared.contentDescription, "Come and play");
        EXPECT_EQ(shared.photoUrl, "https://t.example/share.png");
        ASSERT_TRUE(fake->AnswerShare(c.answer));
        EXPECT_EQ(events->names, c.events);
        EXPECT_EQ(reported, c.reported);
    }
    EXPECT_TRUE(fake->loginPermissions.empty()) << "no log-in while logged in";
}

// The share waits for the log-in and goes on from its result. In the first half the log-in is
// cancelled, so the share reports false and logs its failure without the event that marks a share
// being opened. In the second half the log-in succeeds and the same wait leads to the post.
TEST_F(SocialManagerTest, LinkShareLoggedOutLogsInFirstAndFailsWhenTheLoginDoesNot) {
    SocialManager* social = Started();
    std::optional<bool> first;
    social->ShareLinkOnFacebook("one", [&](bool ok) { first = ok; });
    Tick();
    ASSERT_EQ(fake->loginPermissions.size(), 1u);
    EXPECT_TRUE(fake->linkShares.empty()) << "nothing shared before the log-in";
    fake->AnswerLogin(LoginResult{.cancelled = true}, false);
    // The waiting routine sees the result of the log-in on this tick, so the callback has not been
    // checked before it.
    Tick();
    EXPECT_EQ(first, false);
    EXPECT_EQ(events->names, (Names{"LogInFacebookCancel", "ShareLinkOnFacebookFail"}));
    // A later log-in does not post the cancelled share.
    fake->loggedIn = true;
    // Gives a routine that was still waiting for the logged-in state time to post, which would
    // show up in linkShares.
    AdvanceFrames(3);
    EXPECT_TRUE(fake->linkShares.empty());

    fake->loggedIn = false;
    events->names.clear();
    std::optional<bool> second;
    social->ShareLinkOnFacebook("two", [&](bool ok) { second = ok; });
    Tick();
    fake->AnswerLogin(LoginResult{}, true);
    Tick();
    // Exactly one share, and it must be the second: the text "one" was dropped with its cancelled
    // log-in.
    ASSERT_EQ(fake->linkShares.size(), 1u);
    EXPECT_EQ(fake->linkShares[0].contentDescription, "two");
    fake->AnswerShare(ShareResult{.postId = "p"});
    EXPECT_EQ(second, true);
    EXPECT_EQ(events->names,
              (Names{"LogInFacebookSuccess", "ShareLinkOnFacebook", "ShareLinkOnFacebookSuccess"}));
}

// Unlike the link share, this one does not wait for the log-in it starts. The story is not posted
// and the caller gets false in the same call, so the player has to share again after logging in.
TEST_F(SocialManagerTest, FeedShareLoggedOutReportsFalseAtOnceAndStartsALogin) {
    SocialManager* social = Started();
    std::optional<bool> reported;
    social->ShareFeedOnFacebook("hi", [&](bool ok) { reported = ok; });
    EXPECT_EQ(reported, false);
    EXPECT_EQ(fake->loginPermissions.size(), 1u);
    EXPECT_TRUE(fake->feedShares.empty());
    // The event for the attempt is logged even when logged out, and no failure event follows it.
    EXPECT_EQ(events->names, Names{"FBShareFeed"});
}

TEST_F(SocialManagerTest, FeedShareLoggedInPostsTheStoryAndReportsItsOutcome) {
    struct Case {
        const char* name;
        ShareResult answer;
        bool reported;
        const char* event;
    };
    const Case cases[] = {{"posted", ShareResult{.postId = "p"}, true, "FBShareFeedSuccess"},
                          {"cancelled", ShareResult{.cancelled = true}, false, "FBShareFeedFail"},
                          {"failed", ShareResult{.error = "no"}, false, "FBShareFeedFail"}};
    SocialManager* social = Started();
    fake->loggedIn = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events->names.clear();
        std::optional<bool> reported;
        social->ShareFeedOnFacebook("story", [&](bool ok) { reported = ok; });
        // No tick is needed, since the feed request is sent within the call.
        const auto& feed = fake->feedShares.back();
        EXPECT_EQ(feed.toId, "");
        // The link and the picture both come from the share link, not from the store link used by
        // the link share.
        EXPECT_EQ(feed.link, "https://t.example/share.png");
        EXPECT_EQ(feed.linkCaption, "Tumblix");
        EXPECT_EQ(feed.linkDescription, "story");
        EXPECT_EQ(feed.picture, "https://t.example/share.png");
        fake->AnswerShare(c.answer);
        EXPECT_EQ(reported, c.reported);
        EXPECT_EQ(events->names, (Names{"FBShareFeed", c.event}));
    }
}

TEST_F(SocialManagerTest, PageAndStoreShareOpenTheirAddressAndAnswerAfterTheirDelay) {
    struct Case {
        const char* name;
        // A pointer to a member function, so both actions go through the same steps and differ
        // just in address and delay.
        void (SocialManager::*open)(std::function<void(bool)>);
        const char* address;
        double delay;
    };
    // The page address is opened unchanged. The store link is percent-encoded behind the sharer's
    // prefix: "?id=t&x=1" becomes "%3Fid%3Dt%26x%3D1", as a bare ampersand would make x a
    // parameter of the sharer.
    const Case cases[] = {
        {"page", &SocialManager::LikeOnFacebook, "https://social.example/tumblix",
         SocialManager::kLikeCallbackDelay},
        {"store share", &SocialManager::ShareOnGooglePlay,
         "https://share.example/?url=https%3A%2F%2Fstore.example%2Fapp%3Fid%3Dt%26x%3D1",
         SocialManager::kStoreShareCallbackDelay},
    };
    SocialManager* social = Started();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes on the reported value, so the final check needs a callback that ran and said true.
        bool answered = false;
        (social->*c.open)([&](bool ok) { answered = ok; });
        EXPECT_EQ(fake->openedUrls.back(), c.address);
        // Stops 0.05 seconds short of the delay; the next advance ends 0.05 seconds past it.
        AdvanceSeconds(c.delay - 0.05);
        EXPECT_FALSE(answered);
        AdvanceSeconds(0.1);
        EXPECT_TRUE(answered);
    }
}

TEST_F(SocialManagerTest, NullPermissionsAreReportedAndGivenOnesLeaveTheListAlone) {
    SocialManager* social = Started();
    // A null list must be reported in the log without being read.
    social->SetUserPermissions(nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, SocialManager::kPermissionsNull));
    const std::vector<std::string> asked{"email"};
    social->SetUserPermissions(&asked);
    // The given list is not taken over, so a later log-in does not ask for "email" on account of
    // this call.
    EXPECT_TRUE(social->permissions.empty());
}

TEST(FriendInfo, PictureAddressCarriesIdAndSize) {
    const tumblix::FriendInfo info("42", "Sam");
    // Width and height differ, so swapping them would be noticed.
    EXPECT_EQ(info.GetPictureUrl("https://graph.example/", 64, 32),
              "https://graph.example/42/picture?width=64&height=32");
}

}  // namespace

namespace {

// The manager on the local social network: friends read from the profile file of the data
// folder after a log-in through the network's screen.
class SocialManagerOnLocalNetworkTest : public tumblix::test::EngineFixture {};

TEST_F(SocialManagerOnLocalNetworkTest, FriendsComeFromTheProfileFile) {
    struct Case {
        const char* name;
        const char* profile;  // null: no file
        std::vector<std::pair<std::string, std::string>> friends;
        bool errorLine;
    };
    // A missing or malformed file is an error, while a valid profile without a friends list just
    // has no friends. In the last case "Sam again" repeats id "2" and the number 4 is not a text
    // id, which leaves Sam and Kim.
    const Case cases[] = {
        {"no file", nullptr, {}, true},
        {"malformed", R"({"id":"1","name":"A","friends":)", {}, true},
        {"no friends", R"({"id":"1","name":"A"})", {}, false},
        {"duplicates",
         R"({"id":"1","name":"A","friends":[{"id":"2","name":"Sam"},{"id":"3","name":"Kim"},)"
         R"({"id":"2","name":"Sam again"},{"id":4,"name":"Number"}]})",
         {{"2", "Sam"}, {"3", "Kim"}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared first in the round, so the folder is removed after the objects declared below
        // it are gone.
        tumblix::test::TempDir dir;
        std::filesystem::create_directories(dir / "social");
        // The log-in needs a readable profile; the friends are read from the file as it is then.
        std::ofstream(dir / "social/profile.json") << R"({"id":"1","name":"A"})";
        auto network = std::make_shared<services::social::LocalSocialNetwork>(
            engine(),
            services::social::LocalSocialSettings{
                .appId = "app", .dataDir = dir.Path(), .openUrls = false},
            nullptr);
        services::social::SocialNetwork::Install(engine(), network);
        SocialManager* social = SocialManager::Instance();
        // Lets the start of the network and the manager finish before readiness is checked.
        Tick();
        ASSERT_TRUE(social->IsReady());

        tumblix::test::PointerDriver pointer(harness());
        // The callback is optional; the outcome is read from IsLoggedIn below.
        social->LogInFacebook(nullptr);
        // The log-in screen needs a frame before its button can be found and clicked.
        Tick();
        pointer.Click(engine().Find("LoginAcceptButton"));
        AdvanceFrames(2);
        ASSERT_TRUE(social->IsLoggedIn());

        if (c.profile) {
            // The temporary stream is closed at the end of the statement, so the new content is on
            // disk before the friends are requested.
            std::ofstream(dir / "social/profile.json", std::ios::trunc) << c.profile;
        } else {
            std::filesystem::remove(dir / "social/profile.json");
        }
        // Clears messages from the start and the log-in, so that an error found later comes from
        // the friends request.
        log().Clear();
        social->RequestFriendsDetails();
        // The answer arrives in a later frame and not within the request.
        AdvanceFrames(2);
        std::vector<std::pair<std::string, std::string>> held;
        for (const auto& [id, info] : social->friendDict) held.emplace_back(id, info.friendName);
        EXPECT_EQ(held, c.friends);
        EXPECT_EQ(log().Contains(engine::LogLevel::Error, "profile.json"), c.errorLine);
        // The manager goes before its network, and both before the folder, so the next round
        // starts with neither.
        engine().DestroyImmediate(social->gameObject());
        services::social::SocialNetwork::Install(engine(), nullptr);
    }
}

}  // namespace
