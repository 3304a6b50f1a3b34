/*
 * Drives the social rows of the settings pop-up with real pointer clicks, while fakes stand in for
 * the social network and the share sheet. A click travels through the row's button to a fake,
 * which records the request; the test then answers it and reads the result back from scene texts,
 * the social manager or the achievement manager. The engine, its scene and the two fakes are
 * shared state, so the fakes are installed before the level starts and the pop-up opens. Further
 * tests open the achievements pop-up and the short messages directly, and the last checks the text
 * lookup without a scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/AchievementsPopUp.h"
#include "content/SocialSettings.h"
#include "content/SocialTexts.h"
#include "engine/core/Clipboard.h"
#include "engine/core/Engine.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Text.h"
#include "game/presentation/PopUpBase.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/GameState.h"
#include "game/rewards/AchievementHelper.h"
#include "game/rewards/AchievementManager.h"
#include "game/social/SocialHelper.h"
#include "game/social/SocialManager.h"
#include "game/social/SocialServiceSettings.h"
#include "services/share/FakeShareSheet.h"
#include "services/share/ShareSheet.h"
#include "services/social/FakeSocialNetwork.h"
#include "services/social/SocialNetwork.h"
#include "tests/harness/BoardFixture.h"

namespace tumblix::test {
namespace {

using services::social::LoginResult;

using Json = nlohmann::ordered_json;

// Fixture with a small board under the pop-up. The tests keep their own pointers to the fakes
// handed to the engine, so they can inspect recorded requests and decide when and how each is
// answered.
class SocialSettingsTest : public BoardFixture {
  protected:
    /// The settings pop-up and the path of its social rows.
    static constexpr const char* kPopUp = "Canvas/SettingsPopUp";
    // Ends in a slash so a row's name can be appended. It is relative to the pop-up: pass it to
    // FindChild on the pop-up, or put kPopUp and a slash before it for a search from the scene
    // root.
    static constexpr const char* kRows = "Window/SocialOptions/";

    // The fakes go in before the managers are fetched and before the level starts, so whatever
    // those steps ask for meets a fake. The network's initialisation is answered here as
    // successful, which leaves each test with just the login, graph and share requests to answer.
    void SetUp() override {
        BoardFixture::SetUp();
        services::social::SocialNetwork::Install(engine(), network);
        services::share::ShareSheet::Install(engine(), sheet);
        AchievementManager* achievements = AchievementManager::Instance();
        achievements->achievementHelper = std::make_shared<AchievementHelper>();
        SocialManager* social = SocialManager::Instance();
        network->AnswerInit(true);
        // Tests start without a social helper; the one that presses FacebookShareButton assigns
        // its own first.
        social->socialHelper = nullptr;
        // Four tubes with two balls in tube 1 and none in tube 3, so Drag(1, 3) is a move that can
        // be seen to happen or not.
        StartLevel(MakeLevel(1, 4, {{0, 1}}));
    }
    engine::SceneObject* Find(const std::string& name) { return engine().Find(name); }
    // A missing object fails the test, but the ASSERT returns from this helper alone: the calling
    // test runs on. The two frames let the click take effect before the caller looks at the scene.
    void ClickOn(const std::string& name) {
        engine::SceneObject* object = Find(name);
        ASSERT_NE(object, nullptr) << name;
        driver.Click(object);
        AdvanceFrames(2);
    }
    /// Opens the settings pop-up from the top bar and waits out its opening effect.
    void OpenSettings() {
        ClickOn("SettingsButton");
        AdvanceSeconds(0.5);
    }
    std::string TextOf(const std::string& path) {
        engine::SceneObject* object = Find(path);
        const auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string("<none>");
    }

    PointerDriver driver{harness(), engine::kMousePointerId};
    // Member initialisers run before SetUp, so both fakes exist by the time it installs them.
    std::shared_ptr<services::social::FakeSocialNetwork> network =
        std::make_shared<services::social::FakeSocialNetwork>();
    std::shared_ptr<services::share::FakeShareSheet> sheet =
        std::make_shared<services::share::FakeShareSheet>();
};

TEST_F(SocialSettingsTest, TheSettingsButtonOpensThePopUpWithTheFiveRows) {
    EXPECT_EQ(Find(kPopUp), nullptr) << "closed until asked for";
    OpenSettings();
    engine::SceneObject* popUp = Find(kPopUp);
    ASSERT_NE(popUp, nullptr);
    for (const char* row : {"FacebookLoginButton", "FacebookShareButton", "ShareButton",
                            "LikeButton", "AchievementsButton"}) {
        EXPECT_NE(popUp->FindChild(std::string(kRows) + row), nullptr) << row;
    }
    ClickOn("ContinueButton");
    // The pop-up does not have to vanish on the click itself; it gets a second to close before it
    // is looked up again.
    AdvanceSeconds(1.0);
    EXPECT_EQ(Find(kPopUp), nullptr);
}

TEST_F(SocialSettingsTest, TheLoginRowLogsInAndThenShowsThePlayersName) {
    OpenSettings();
    const std::string caption = std::string(kPopUp) + "/" + kRows + "FacebookLoginButton/Caption";
    EXPECT_EQ(TextOf(caption), SocialTexts::Get("ui.social.login"));
    ClickOn("FacebookLoginButton");
    ASSERT_EQ(network->loginPermissions.size(), 1u);
    // One accepted login sends two graph queries. The answers below are given in the order of the
    // queries: first the player (id 7, Alex), then the friends list (id 8, Sam).
    network->AnswerLogin({}, true);
    ASSERT_EQ(network->graphQueries.size(), 2u) << "the player's details and the friends";
    network->AnswerGraph({.result = Json{{"id", "7"}, {"name", "Alex"}}});
    network->AnswerGraph(
        {.result = Json{{"data", Json::array({Json{{"id", "8"}, {"name", "Sam"}}})}}});
    Tick();
    EXPECT_EQ(TextOf(caption), "Logged in as Alex");
    EXPECT_NE(SocialManager::Instance()->GetFriendInfo("8"), nullptr);
}

TEST_F(SocialSettingsTest, TheShareRowUsesTheShareSheetOnceUntilTheFocusIsBack) {
    OpenSettings();
    // With the focus away, the second click must add no request: two clicks leave one intent.
    // After the focus returns and three frames pass, the third click brings the count to two.
    engine().PostFocus(false);
    Tick();
    ClickOn("ShareButton");
    ClickOn("ShareButton");
    ASSERT_EQ(sheet->intents.size(), 1u);
    EXPECT_EQ(sheet->intents[0].chooserTitle, "Share your high score");
    engine().PostFocus(true);
    AdvanceFrames(3);
    ClickOn("ShareButton");
    EXPECT_EQ(sheet->intents.size(), 2u);
    // Task 4 completes here without an explicit answer from the test, because the fake's preset
    // answer is left in place; the next test resets it.
    const ActiveTask* shared = AchievementManager::Instance()->GetActiveTask(4);
    ASSERT_NE(shared, nullptr);
    EXPECT_TRUE(shared->isCompleted);
}

TEST_F(SocialSettingsTest, TheShareAchievementFollowsWhatTheShareSheetReports) {
    // Without a preset answer the request stays in the waiting list until Answer is called, which
    // lets the test look at the achievement in between.
    sheet->answer.reset();
    OpenSettings();
    const auto achieved = [] {
        const ActiveTask* shared = AchievementManager::Instance()->GetActiveTask(4);
        return shared != nullptr && shared->isCompleted;
    };
    ClickOn("ShareButton");
    ASSERT_EQ(sheet->waiting.size(), 1u);
    EXPECT_FALSE(achieved()) << "not before the sheet has answered";
    sheet->Answer(false);
    AdvanceFrames(3);
    EXPECT_FALSE(achieved()) << "a share that went nowhere";
    ClickOn("ShareButton");
    // A count of one, not two, shows that the refused share has left the list and that the row
    // accepts a new one.
    ASSERT_EQ(sheet->waiting.size(), 1u);
    sheet->Answer(true);
    EXPECT_TRUE(achieved());
}

TEST_F(SocialSettingsTest, AShareThatCouldNotBeCopiedSaysSo) {
    SocialSettings::ShowShareFailedMessage(engine());
    Tick();
    EXPECT_EQ(TextOf(std::string(SocialSettings::kFailedMessageName) + "/Box/Text"),
              SocialTexts::Get("ui.social.copyfailed"));
    EXPECT_EQ(Find(SocialSettings::kCopiedMessageName), nullptr);
}

TEST_F(SocialSettingsTest, TheAchievementsPopUpListsProgressDimsTheBoardAndCloses) {
    // One win reported against a goal of ten gives the "1 / 10" read below.
    AchievementManager::Instance()->DataInputForTask(TaskTypes::LevelWon, 1, nullptr);
    engine::SceneObject* popUp = SocialSettings::OpenAchievements(engine());
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(SocialSettings::OpenAchievements(engine()), popUp) << "one at a time";
    Tick();
    EXPECT_EQ(TextOf("AchievementsPopUp/Card/List/Achievement_1/Count"), "1 / 10");
    EXPECT_EQ(TextOf("AchievementsPopUp/Card/List/Achievement_1/Name"), "Win 10 levels");
    EXPECT_EQ(TextOf("AchievementsPopUp/Card/List/Achievement_3/Count"), "0 / 1");

    // The backdrop takes the press meant for the tube under it.
    Drag(1, 3);
    AdvanceFrames(2);
    EXPECT_EQ(controller().gameState, GameState::Idle);
    EXPECT_EQ(Contents(1).size(), 2u) << "no ball moved";
    EXPECT_TRUE(Contents(3).empty());

    ClickOn("CloseButton");
    EXPECT_EQ(Find("AchievementsPopUp"), nullptr);
    // The same drag as before now moves one ball, which proves that the backdrop, not the move
    // itself, was what stopped it.
    Drag(1, 3);
    AdvanceFrames(20);
    EXPECT_EQ(Contents(3).size(), 1u) << "the board takes drags again";
}

TEST_F(SocialSettingsTest, TheAchievementsRowOpensThePopUpOverTheSettingsAndClosesBackToThem) {
    OpenSettings();
    ClickOn("AchievementsButton");
    ASSERT_NE(Find("AchievementsPopUp"), nullptr);
    // Its backdrop takes the press meant for the settings' rows under it.
    ClickOn("ShareButton");
    EXPECT_TRUE(sheet->intents.empty());
    ClickOn("CloseButton");
    EXPECT_EQ(Find("AchievementsPopUp"), nullptr);
    ASSERT_NE(Find(kPopUp), nullptr) << "back to the settings";
    ClickOn("ContinueButton");
    AdvanceSeconds(1.0);
    EXPECT_EQ(Find(kPopUp), nullptr);
}

TEST_F(SocialSettingsTest, AFailedLogInAndADoneShareEachSayItInAShortMessage) {
    struct Case {
        const char* name;
        LoginResult login;
        bool loggedIn;
        const char* message;  // root name of the message shown, or null for none
    };
    // Of the three outcomes only an error shows a message; cancelling is the player's own choice
    // and stays silent, as does success.
    const Case cases[] = {
        {"failed", LoginResult{.error = "no profile"}, false,
         SocialSettings::kLoginFailedMessageName},
        {"cancelled", LoginResult{.cancelled = true}, false, nullptr},
        {"accepted", LoginResult{}, true, nullptr},
    };
    OpenSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickOn("FacebookLoginButton");
        ASSERT_TRUE(network->AnswerLogin(c.login, c.loggedIn));
        Tick();
        EXPECT_EQ(Find(SocialSettings::kLoginFailedMessageName) != nullptr, c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(TextOf(std::string(c.message) + "/Box/Text"),
                      SocialTexts::Get("ui.social.loginfailed"));
        }
        AdvanceSeconds(5.0);  // the message fades and goes
        // The accepted login leaves graph queries behind. They are answered with empty results
        // until AnswerGraph returns false, so none is still pending when the share part begins.
        while (network->AnswerGraph({})) {
        }
    }
    SocialManager::Instance()->socialHelper =
        std::make_shared<SocialHelper>(SocialServiceSettings{});
    ClickOn("FacebookShareButton");
    AdvanceFrames(2);
    ASSERT_TRUE(network->AnswerShare({.postId = "p1"}));
    Tick();
    EXPECT_EQ(TextOf(std::string(SocialSettings::kSharedMessageName) + "/Box/Text"),
              SocialTexts::Get("ui.social.shared"));
}

TEST_F(SocialSettingsTest, EscapeClosesTheTopmostPopUpOnly) {
    OpenSettings();
    ClickOn(std::string(kPopUp) + "/" + kRows + "AchievementsButton");
    AdvanceSeconds(0.5);
    // An object marked for destruction can still be found, so it counts as closed here. The
    // achievements pop-up is looked up by object name, the settings one by class name among the
    // PopUpBase components.
    const auto open = [this](const char* type) {
        if (std::string(type) == "AchievementsPopUp") {
            engine::SceneObject* found = Find("AchievementsPopUp");
            return found != nullptr && !found->destroyPending();
        }
        for (PopUpBase* popUp : engine::FindObjectsOfType<PopUpBase>())
            if (popUp->ClassName() == type && !popUp->gameObject()->destroyPending()) return true;
        return false;
    };
    ASSERT_TRUE(open("AchievementsPopUp"));
    struct Step {
        bool settings, achievements;  // open after one more Escape
    };
    // The first Escape closes the achievements and leaves the settings, the second closes the
    // settings, and the third finds neither open and must not bring one back.
    for (const Step step : {Step{true, false}, Step{false, false}, Step{false, false}}) {
        engine::Keyboard::Post("Escape");
        AdvanceSeconds(0.6);
        EXPECT_EQ(open("SettingsPopUp"), step.settings);
        EXPECT_EQ(open("AchievementsPopUp"), step.achievements);
    }
}

TEST_F(SocialSettingsTest, TheCopiedMessageFadesAndGoes) {
    SocialSettings::ShowCopiedMessage(engine());
    Tick();
    ASSERT_NE(Find(SocialSettings::kCopiedMessageName), nullptr);
    EXPECT_EQ(TextOf(std::string(SocialSettings::kCopiedMessageName) + "/Box/Text"),
              SocialTexts::Get("ui.social.copied"));
    // The message must still exist after 1.5 s and be gone after 2.2 s in total, so a change to
    // its duration has to stay between the two.
    AdvanceSeconds(1.5);
    EXPECT_NE(Find(SocialSettings::kCopiedMessageName), nullptr);
    AdvanceSeconds(0.7);
    EXPECT_EQ(Find(SocialSettings::kCopiedMessageName), nullptr);
}

TEST(SocialTexts, EveryShippedAchievementHasAName) {
    for (const char* key :
         {"WinTenLevels", "FiveThreeStarWins", "WinWithoutUndo", "ShareTheGame"}) {
        // An unknown key comes back unchanged, as the check after the loop shows, so a text equal
        // to its key means the name is missing.
        const std::string text = SocialTexts::Get(SocialTexts::AchievementKey(key));
        EXPECT_NE(text, SocialTexts::AchievementKey(key)) << key;
    }
    EXPECT_EQ(SocialTexts::Get("no.such.key"), "no.such.key");
    EXPECT_EQ(SocialTexts::Format("ui.social.loggedinas", "name", "Sam"), "Logged in as Sam");
}

}  // namespace
}  // namespace tumblix::test
