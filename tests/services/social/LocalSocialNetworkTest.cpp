/*
 * Drives the simulated social network and share sheet inside a running engine, the way a player
 * would: requests go in, frames advance, buttons are clicked by scene name, and answers are caught
 * in callbacks. Answers to the start, log-in, graph and share requests on the network are read
 * only after a frame has run, so each request is followed by a tick. State passes between steps
 * through a temporary directory holding the profile and the recorded events, which lets a test
 * plant a file beforehand or read back what was stored. The share sheet tests build their own
 * sheet and need no network object.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clipboard.h"
#include "engine/core/Engine.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Text.h"
#include "services/share/LocalShareSheet.h"
#include "services/social/LocalSocialNetwork.h"
#include "services/social/SocialLoginScreen.h"
#include "services/social/SocialProfile.h"
#include "tests/harness/EngineFixture.h"
#include "tests/harness/PointerDriver.h"
#include "tests/harness/TempDir.h"

namespace {

using services::social::GraphResult;
using services::social::HttpMethod;
using services::social::LocalSocialNetwork;
using services::social::LoginResult;
using services::social::ShareResult;
using services::social::SocialLoginScreen;
using services::social::SocialProfile;
using Json = nlohmann::ordered_json;

// Both friends carry the id "2" on purpose: the graph test expects two entries back, so merging
// duplicates would show up there.
constexpr const char* kProfile =
    R"({"id":"1","name":"Alex","friends":[{"id":"2","name":"Sam"},{"id":"2","name":"Sam again"}]})";

// Expects one complete JSON value per line. A file that cannot be opened gives an empty list,
// while a blank or broken line makes the parser throw and so fails the test.
std::vector<Json> ReadLines(const std::filesystem::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

// Everything the callbacks write to lives in the fixture, so counts and lists keep growing when a
// test builds a second network; tests that loop over cases clear what they compare.
class LocalSocialNetworkTest : public tumblix::test::EngineFixture {
  protected:
    // Replaces any earlier profile with the raw text, valid or not. The stream is a temporary, so
    // it is closed and flushed by the end of the statement and the next read sees the whole file.
    void WriteProfile(const std::string& text) {
        std::filesystem::create_directories(dir / "social");
        std::ofstream(dir / SocialProfile::kRelativePath) << text;
    }
    // Starts a network over the same directory each time, so calling it again behaves like
    // restarting the game with its files kept. The returned reference, like the pointer in the
    // fixture, is good only until the next call or the teardown. An empty app id gives a network
    // that fails to start.
    LocalSocialNetwork& Network(std::string appId = "app-1",
                                std::function<services::social::LoginScreenTexts()> texts = {}) {
        network = std::make_unique<LocalSocialNetwork>(
            engine(),
            services::social::LocalSocialSettings{.appId = std::move(appId),
                                                  .dataDir = dir.Path(),
                                                  .openUrls = false,
                                                  .loginTexts = std::move(texts)},
            [this](std::string_view, std::string_view call, std::string_view, const Json&) {
                // The name arrives as a view, so it is copied into a string that can outlast the
                // callback.
                calls.emplace_back(call);
            });
        network->Init([this] { ++initAnswers; }, [this](bool shown) { hides.push_back(shown); });
        Tick();
        return *network;
    }
    // Logs in through the screen by clicking `button`; returns the answer.
    std::optional<LoginResult> LogInWith(const char* button) {
        // Stays empty when no answer came within the frames run here, so callers assert on it
        // before looking inside. The callback writes to this local, which means the answer has to
        // arrive before the helper returns.
        std::optional<LoginResult> answer;
        network->LogInWithReadPermissions({}, [&](const LoginResult& r) { answer = r; });
        Tick();
        engine::SceneObject* target = engine().Find(button);
        // A fatal assertion needs a function returning void, and this one returns a value; hence
        // the non-fatal check followed by a null test before the click.
        EXPECT_NE(target, nullptr) << button;
        if (target) pointer.Click(target);
        AdvanceFrames(2);
        return answer;
    }
    // Runs exactly one frame between the request and the return. If no answer came in that frame,
    // the caller would get a default-constructed result.
    GraphResult Graph(const char* query) {
        GraphResult answer;
        network->Api(query, HttpMethod::GET, [&](const GraphResult& r) { answer = r; });
        Tick();
        return answer;
    }
    // The network is released by hand because members are destroyed in reverse order of
    // declaration: the lists its callbacks write to would otherwise be gone before it. The engine
    // fixture is torn down first, while the network still exists.
    void TearDown() override {
        EngineFixture::TearDown();
        network.reset();
    }

    tumblix::test::TempDir dir;
    tumblix::test::PointerDriver pointer{harness()};
    std::unique_ptr<LocalSocialNetwork> network;
    // Names of the traced calls in the order they happened, across all networks built in one test.
    std::vector<std::string> calls;
    // One entry per visibility change: false when the login screen covers the game, true when the
    // game is back.
    std::vector<bool> hides;
    // Counts failed starts too, since the start callback fires either way; only IsInitialized
    // tells the outcomes apart.
    int initAnswers = 0;
};

TEST_F(LocalSocialNetworkTest, StartsOnTheNextFrameAndNeedsAnAppId) {
    EXPECT_TRUE(Network().IsInitialized());
    EXPECT_EQ(initAnswers, 1);
    EXPECT_FALSE(Network("").IsInitialized()) << "no app id: the start fails";
    EXPECT_EQ(initAnswers, 2);
}

// Runs the same round trip for each outcome: screen up, one click, answer, screen gone. Cancelling
// and failing are separate results, so the cancelled row expects no error text and the malformed
// row expects an error without the cancelled flag.
TEST_F(LocalSocialNetworkTest, TheLoginScreenCoversTheGameUntilItIsAnswered) {
    struct Case {
        const char* name;
        const char* profile;
        const char* button;
        bool cancelled;
        bool failed;
        bool loggedIn;
    };
    const Case cases[] = {
        {"accepted", kProfile, SocialLoginScreen::kAcceptButtonName, false, false, true},
        {"cancelled", kProfile, SocialLoginScreen::kCancelButtonName, true, false, false},
        {"no profile: the first log-in makes one", nullptr, SocialLoginScreen::kAcceptButtonName,
         false, false, true},
        {"malformed profile", "{\"id\":", SocialLoginScreen::kAcceptButtonName, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts without a profile; otherwise the row that expects a first log-in would
        // find the one written by the row before it.
        std::filesystem::remove_all(dir / "social");
        if (c.profile) WriteProfile(c.profile);
        Network();
        // The list is shared by all rows, so without this the second row would compare four
        // entries, false, true, false, true, with the expected two.
        hides.clear();
        const std::optional<LoginResult> answer = LogInWith(c.button);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->cancelled, c.cancelled);
        EXPECT_EQ(!answer->error.empty(), c.failed) << answer->error;
        if (c.failed) {
            EXPECT_NE(answer->error.find("profile.json"), std::string::npos);
        }
        EXPECT_EQ(network->IsLoggedIn(), c.loggedIn);
        // Expected in every row, so the game is shown again after a cancel or a broken profile as
        // well as after a success.
        EXPECT_EQ(hides, (std::vector<bool>{false, true}));
        EXPECT_FALSE(network->IsLoginScreenShown());
        EXPECT_EQ(engine().Find(SocialLoginScreen::kRootName), nullptr);
    }
}

// With no stored profile the screen offers an editable name. Each row replays some input, accepts,
// and then checks the name both in the file and in a graph answer.
TEST_F(LocalSocialNetworkTest, AFirstLogInAsksForANameAndStoresTheProfile) {
    struct Case {
        const char* name;
        std::vector<std::pair<bool, std::string>> input;  // (typed text?, text or key name)
        std::string stored;
    };
    // "sysuser" has seven characters, so seven backspaces empty the field before the new name is
    // typed. The last row sends nine, two more than there is to erase, and accepting the empty
    // field falls back to the offered name. The accented letter takes more than one byte in UTF-8,
    // so erasing a single byte would leave a damaged name behind.
    const Case cases[] = {
        {"the system user's name as offered", {}, "sysuser"},
        {"typed after it", {{true, "42"}}, "sysuser42"},
        {"erased and typed anew",
         {{false, "Backspace"},
          {false, "Backspace"},
          {false, "Backspace"},
          {false, "Backspace"},
          {false, "Backspace"},
          {false, "Backspace"},
          {false, "Backspace"},
          {true, "Zoë K"}},
         "Zoë K"},
        {"an accent taken off whole", {{true, "é"}, {false, "Backspace"}}, "sysuser"},
        {"erased to nothing: the offered name",
         std::vector<std::pair<bool, std::string>>(9, {false, "Backspace"}), "sysuser"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir / "social");
        // Built here rather than through the helper because the offered name must be fixed; the
        // expected results would otherwise depend on the account running the test.
        network = std::make_unique<LocalSocialNetwork>(
            engine(),
            services::social::LocalSocialSettings{.appId = "app-1",
                                                  .dataDir = dir.Path(),
                                                  .openUrls = false,
                                                  .systemUserName = "sysuser"},
            [](std::string_view, std::string_view, std::string_view, const Json&) {});
        network->Init(nullptr, nullptr);
        Tick();
        // A game key listener sees nothing while the name is typed.
        std::vector<std::string> gameKeys;
        const int gameListener = engine::Keyboard::Of(engine()).Add(
            [&](const std::string& k) { gameKeys.push_back(k); });
        std::optional<LoginResult> answer;
        network->LogInWithReadPermissions({}, [&](const LoginResult& r) { answer = r; });
        Tick();
        // The field exists only when a name is being asked for, so finding it confirms this is a
        // first log-in before any input is sent.
        const std::string fieldPath = std::string(SocialLoginScreen::kRootName) + "/Card/" +
                                      SocialLoginScreen::kNameFieldName + "/Text";
        ASSERT_NE(engine().Find(fieldPath), nullptr);
        // Order matters: a backspace has to follow the text it erases. Text goes in as a whole
        // string, while keys are posted by name.
        for (const auto& [typed, value] : c.input) {
            if (typed) {
                engine::Keyboard::Of(engine()).PostText(value);
            } else {
                engine::Keyboard::Of(engine()).PostKey(value);
            }
        }
        // The frame runs before the listener's list is checked, so an empty list also covers input
        // handled during that frame.
        Tick();
        EXPECT_TRUE(gameKeys.empty());
        pointer.Click(engine().Find(SocialLoginScreen::kAcceptButtonName));
        AdvanceFrames(2);
        ASSERT_TRUE(answer.has_value());
        EXPECT_TRUE(answer->error.empty()) << answer->error;
        EXPECT_TRUE(network->IsLoggedIn());
        std::string error;
        // Reads the file afresh instead of asking the network, which proves the name reached the
        // disk.
        const std::optional<SocialProfile> stored = SocialProfile::Load(dir.Path(), error);
        ASSERT_TRUE(stored.has_value()) << error;
        EXPECT_EQ(stored->name, c.stored);
        EXPECT_FALSE(stored->id.empty());
        EXPECT_TRUE(stored->friends.empty());
        EXPECT_FALSE(std::filesystem::exists(dir / "social/profile.json.tmp"));
        EXPECT_EQ(Graph("/me?fields=id,name").result["name"], c.stored) << "used afterwards";
        // The keys are the game's again once the screen is gone.
        engine::Keyboard::Of(engine()).PostKey("H");
        Tick();
        // Exactly one key: nothing typed into the name field is delivered to the game late.
        EXPECT_EQ(gameKeys, std::vector<std::string>{"H"});
        // The listener refers to this row's local list while the engine lives on into the next
        // row, so it must be removed before the row ends.
        engine::Keyboard::Of(engine()).Remove(gameListener);
    }
}

// The file is all that links the two runs. An unchanged id shows that the second log-in kept the
// stored profile instead of making a new one.
TEST_F(LocalSocialNetworkTest, ALaterLogInReadsTheStoredProfileWithoutAskingAgain) {
    Network();
    LogInWith(SocialLoginScreen::kAcceptButtonName);
    std::string error;
    const std::optional<SocialProfile> first = SocialProfile::Load(dir.Path(), error);
    ASSERT_TRUE(first.has_value()) << error;
    Network();  // a new run
    network->LogInWithReadPermissions({}, nullptr);
    Tick();
    // Only the name field is missing; the accept button is still there and still has to be
    // clicked.
    EXPECT_EQ(engine().Find(std::string(SocialLoginScreen::kRootName) + "/Card/" +
                            SocialLoginScreen::kNameFieldName),
              nullptr);
    pointer.Click(engine().Find(SocialLoginScreen::kAcceptButtonName));
    AdvanceFrames(2);
    EXPECT_TRUE(network->IsLoggedIn());
    EXPECT_EQ(SocialProfile::Load(dir.Path(), error)->id, first->id);
}

TEST_F(LocalSocialNetworkTest, TheLoginScreenShowsTheWordsTheGameHandsIn) {
    // A missing object or text component yields a marker string, so a wrong path fails as a
    // readable mismatch instead of a null dereference.
    const auto label = [this](const std::string& path) {
        engine::SceneObject* object =
            engine().Find(std::string(SocialLoginScreen::kRootName) + "/Card/" + path);
        const auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string("<none>");
    };
    WriteProfile(kProfile);
    int asked = 0;
    Network("app-1", [&asked] {
        ++asked;
        return services::social::LoginScreenTexts{.question = "Anmelden?",
                                                  .continueAs = "Weiter als [[name]]?",
                                                  .permissions = "Name und Freunde.",
                                                  .accept = "Weiter",
                                                  .cancel = "Nicht jetzt"};
    });
    network->LogInWithReadPermissions({}, [](const LoginResult&) {});
    Tick();
    EXPECT_EQ(asked, 1) << "asked as the screen opens, in the language of that moment";
    // With a stored profile the continueAs text takes the place of the question, and its [[name]]
    // mark is filled in: "Weiter als [[name]]?" with the name Alex becomes "Weiter als Alex?".
    EXPECT_EQ(label("Question"), "Weiter als Alex?");
    EXPECT_EQ(label("Permissions"), "Name und Freunde.");
    EXPECT_EQ(label(std::string(SocialLoginScreen::kAcceptButtonName) + "/Caption"), "Weiter");
    EXPECT_EQ(label(std::string(SocialLoginScreen::kCancelButtonName) + "/Caption"), "Nicht jetzt");
}

TEST_F(LocalSocialNetworkTest, ASecondLoginWhileTheScreenIsUpIsRefused) {
    WriteProfile(kProfile);
    Network();
    network->LogInWithReadPermissions({}, nullptr);
    std::optional<LoginResult> second;
    // No frame runs between the two requests, so the refusal must hold even before the first one
    // has had a frame. It comes as an error in the second callback and leaves the first request's
    // screen up.
    network->LogInWithReadPermissions({}, [&](const LoginResult& r) { second = r; });
    Tick();
    ASSERT_TRUE(second.has_value());
    EXPECT_FALSE(second->error.empty());
    EXPECT_TRUE(network->IsLoginScreenShown());
}

TEST_F(LocalSocialNetworkTest, GraphAnswersComeFromTheProfile) {
    WriteProfile(kProfile);
    Network();
    EXPECT_FALSE(Graph("/me?fields=id,name").error.empty()) << "logged out";
    LogInWith(SocialLoginScreen::kAcceptButtonName);
    // Ordered JSON objects compare their members in sequence, so this also fixes id before name.
    EXPECT_EQ(Graph("/me?fields=id,name").result, (Json{{"id", "1"}, {"name", "Alex"}}));
    const GraphResult friends = Graph("/me/friends?fields=id,name");
    EXPECT_EQ(friends.result["data"].size(), 2u) << "entries handed on as written";
    EXPECT_FALSE(Graph("/me/photos").error.empty());

    // Valid JSON but not an object, written while logged in. The error shows that a graph request
    // reads the file again instead of relying on what the log-in loaded.
    WriteProfile("[1,2]");
    const GraphResult broken = Graph("/me/friends?fields=id,name");
    EXPECT_NE(broken.error.find("profile.json"), std::string::npos) << broken.error;
    EXPECT_FALSE(broken.result.contains("data"));
}

// The refused share happens between the start and the log-in, and the list of events compared
// below has no entry for it: a refusal is answered but neither recorded nor traced.
TEST_F(LocalSocialNetworkTest, SharesAreRecordedOnlyWhileLoggedIn) {
    WriteProfile(kProfile);
    Network();
    std::optional<ShareResult> refused;
    network->ShareLink({.contentUrl = "https://x.example"},
                       [&](const ShareResult& r) { refused = r; });
    Tick();
    ASSERT_TRUE(refused.has_value());
    EXPECT_FALSE(refused->error.empty());

    LogInWith(SocialLoginScreen::kAcceptButtonName);
    std::optional<ShareResult> link;
    std::optional<ShareResult> feed;
    // Both shares are sent before the same frame, so their post ids must differ even without time
    // passing between them.
    network->ShareLink({.contentUrl = "https://x.example",
                        .contentTitle = "T",
                        .contentDescription = "D",
                        .photoUrl = "https://x.example/p.png"},
                       [&](const ShareResult& r) { link = r; });
    network->FeedShare({.link = "https://x.example/f", .linkCaption = "T"},
                       [&](const ShareResult& r) { feed = r; });
    Tick();
    ASSERT_TRUE(link && feed);
    EXPECT_TRUE(link->error.empty());
    EXPECT_FALSE(link->postId.empty());
    EXPECT_NE(link->postId, feed->postId);

    const std::vector<Json> lines = ReadLines(dir / LocalSocialNetwork::kSharesFile);
    std::vector<std::string> events;
    for (const Json& line : lines) events.push_back(line["event"]);
    EXPECT_EQ(events,
              (std::vector<std::string>{"init", "login", "loginResult", "shareLink", "feedShare"}));
    // Positions 3 and 4 are the shareLink and feedShare events in the list above; both kinds store
    // the shared address under "name".
    EXPECT_EQ(lines[3]["name"], "https://x.example");
    EXPECT_EQ(lines[3]["contentDescription"], "D");
    EXPECT_EQ(lines[4]["name"], "https://x.example/f");
    EXPECT_EQ(calls, events) << "the trace gets the same calls";
}

TEST_F(LocalSocialNetworkTest, AddressesAreLoggedInScriptedRuns) {
    // The helper turns URL opening off, so the address goes to the log and no browser is started.
    Network().OpenURL("https://social.example/page");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "https://social.example/page"));
    EXPECT_EQ(calls.back(), "openURL");
}

TEST(SocialProfile, ParseNamesWhatIsWrong) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // An id of the wrong type is rejected just like a missing one, and friends may be left out but
    // must not be an object when present.
    const Case cases[] = {
        {"", "not valid JSON"},        {"[]", "expected an object"},
        {R"({"name":"A"})", "\"id\""}, {R"({"id":1,"name":"A"})", "\"id\""},
        {R"({"id":"1"})", "\"name\""}, {R"({"id":"1","name":"A","friends":{}})", "\"friends\""}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SocialProfile::Parse(c.text, "p.json", error).has_value()) << c.text;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the file name.
        EXPECT_EQ(error.rfind("p.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    const auto plain = SocialProfile::Parse(R"({"id":"1","name":"A"})", "p.json", error);
    ASSERT_TRUE(plain.has_value());
    EXPECT_TRUE(plain->friends.empty());
}

TEST_F(LocalSocialNetworkTest, TheShareSheetRecordsTheIntentAndCopiesItsText) {
    std::vector<std::string> copied;
    services::share::LocalShareSheet sheet(
        dir.Path(),
        [this](std::string_view, std::string_view call, std::string_view, const Json&) {
            calls.emplace_back(call);
        },
        [&](services::share::LocalShareSheet::Delivery how, const std::string& text) {
            // Keeps only deliveries reported as copied, so a refused clipboard write adds nothing
            // here.
            if (how == services::share::LocalShareSheet::Delivery::Copied) copied.push_back(text);
        });
    std::vector<bool> answers;
    const auto answered = [&](bool shared) { answers.push_back(shared); };
    services::share::ShareIntent intent;
    intent.action = "android.intent.action.SEND";
    intent.type = "text/plain";
    // Only the text extra ends up on the clipboard; the subject is merely recorded with the
    // intent.
    intent.extras = {{"android.intent.extra.SUBJECT", "S"},
                     {"android.intent.extra.TEXT", "Play https://x.example"}};
    intent.chooserTitle = "Share your high score";
    intent.calls = {{"intent", "setType", {"text/plain"}}};
    sheet.Share(intent, answered);

    EXPECT_EQ(engine::Clipboard::LastText(), "Play https://x.example");
    EXPECT_EQ(copied, std::vector<std::string>{"Play https://x.example"});
    const std::vector<Json> lines = ReadLines(dir / services::share::LocalShareSheet::kIntentsFile);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["action"], "android.intent.action.SEND");
    EXPECT_EQ(lines[0]["extras"]["android.intent.extra.SUBJECT"], "S");
    EXPECT_EQ(lines[0]["chooserTitle"], "Share your high score");
    EXPECT_EQ(lines[0]["calls"][0]["method"], "setType");
    EXPECT_EQ(calls, std::vector<std::string>{"share"});

    // A platform that refuses the text: no message that it was copied, and the share says so.
    engine::Clipboard::Of(engine()).SetWriter([](const std::string&) { return false; });
    sheet.Share(intent, answered);
    EXPECT_EQ(copied.size(), 1u);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "clipboard"));
    // No frame is run in this test, so on the clipboard path both answers arrive during Share
    // itself.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

// Here the sheet gets a fourth callback that takes over delivery. The test holds on to the
// completion function it is handed and calls it later, as a browser would.
TEST_F(LocalSocialNetworkTest, AShareThatTheBrowserAnswersLaterReportsItsRealOutcome) {
    using Delivery = services::share::LocalShareSheet::Delivery;
    std::vector<std::function<void(Delivery)>> waiting;
    std::vector<Delivery> told;
    services::share::LocalShareSheet sheet(
        {}, {}, [&](Delivery how, const std::string&) { told.push_back(how); },
        [&](const std::string& text, const std::string& title, std::function<void(Delivery)> done) {
            EXPECT_EQ(text, "Play");
            EXPECT_EQ(title, "Share");
            waiting.push_back(std::move(done));
        });
    services::share::ShareIntent intent;
    intent.extras = {{services::share::LocalShareSheet::kTextExtra, "Play"}};
    intent.chooserTitle = "Share";
    // Rows: the browser's answer, and whether the share counts as shared.
    const struct {
        Delivery how;
        bool shared;
    } rows[] = {{Delivery::Shared, true},
                {Delivery::Copied, true},
                {Delivery::Cancelled, false},
                {Delivery::Failed, false}};
    for (const auto& row : rows) {
        std::vector<bool> answers;
        sheet.Share(intent, [&](bool shared) { answers.push_back(shared); });
        EXPECT_TRUE(answers.empty()) << "nothing is told before the browser answers";
        ASSERT_EQ(waiting.size(), 1u);
        // Taken out and the list emptied before the call, so the next row again finds exactly one
        // waiting share.
        auto done = std::move(waiting.back());
        waiting.clear();
        done(row.how);
        EXPECT_EQ(answers, std::vector<bool>{row.shared});
        ASSERT_FALSE(told.empty());
        // The list is kept across rows, so only its last entry belongs to this one. Cancelled and
        // failed deliveries are reported too, not just successful ones.
        EXPECT_EQ(told.back(), row.how);
    }
    EXPECT_EQ(engine::Clipboard::LastText(), "") << "the browser, not the engine, took the text";
}

}  // namespace
