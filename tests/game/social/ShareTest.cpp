/*
 * Tests sharing from the helper that builds the share request up to the component that guards
 * against a second one. A fake share sheet, installed in the engine before each test, records what
 * it is asked to open, so the tests read the request back from it. The component blocks further
 * shares while one is in progress, and the tests move it along by posting focus changes and
 * advancing frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/social/ShareHelper.h"
#include "game/social/ShareUtils.h"
#include "services/share/FakeShareSheet.h"
#include "services/share/ShareSheet.h"
#include "tests/harness/EngineFixture.h"

namespace {

using services::share::AndroidCall;
using services::share::FakeShareSheet;
using tumblix::ShareHelper;

class ShareTest : public tumblix::test::EngineFixture {
  protected:
    // The engine is set up on the project's real resources folder.
    ShareTest() : EngineFixture(tumblix::test::TestEngineDesc(TUMBLIX_SOURCE_DIR "/resources")) {}

    void SetUp() override { services::share::ShareSheet::Install(engine(), sheet); }

    // The test keeps its own reference to the sheet that SetUp installs, in order to read the
    // recorded intents.
    std::shared_ptr<FakeShareSheet> sheet = std::make_shared<FakeShareSheet>();
};

TEST_F(ShareTest, TheIntentIsBuiltCallByCall) {
    // The message already ends in a space, so the link is joined without a second one. The null
    // callback must be accepted.
    ShareHelper::ShareTextUniversal("Subject", "Message ", "https://x.example/a", nullptr);
    ASSERT_EQ(sheet->intents.size(), 1u);
    const auto& intent = sheet->intents[0];
    EXPECT_EQ(intent.action, "android.intent.action.SEND");
    EXPECT_EQ(intent.type, "text/plain");
    EXPECT_EQ(intent.chooserTitle, "Share your high score");
    const std::vector<AndroidCall> calls{
        {"intent", "<init>", {"android.content.Intent"}},
        {"intent", "setAction", {"android.intent.action.SEND"}},
        {"intent", "setType", {"text/plain"}},
        {"intent", "putExtra", {"android.intent.extra.SUBJECT", "Subject"}},
        {"intent", "putExtra", {"android.intent.extra.TEXT", "Message https://x.example/a"}},
        {"android.content.Intent", "createChooser", {"intent", "Share your high score"}},
        {"currentActivity", "startActivity", {"chooser"}},
    };
    // Compares the whole list, so an extra call or a changed order fails as well. The extras have
    // to be set before the chooser wraps the intent.
    EXPECT_EQ(intent.calls, calls);
}

TEST_F(ShareTest, ShareUrlSharesTheSloganASpaceAndTheLink) {
    ShareHelper::ShareURL();
    ASSERT_EQ(sheet->intents.size(), 1u);
    EXPECT_EQ(sheet->intents[0].Extra(ShareHelper::EXTRA_SUBJECT), "Tumblix");
    const std::string text = sheet->intents[0].Extra(ShareHelper::EXTRA_TEXT);
    // Searching backwards from position 0 can match just at the start, which makes this a prefix
    // test; the rest of the link is left open.
    EXPECT_EQ(text.rfind("The most challenging and fun game of 2020! https://", 0), 0u) << text;
}

TEST(ShareText, TheLinkStandsApartFromTheMessageByOneSpace) {
    struct Case {
        const char* message;
        const char* url;
        const char* shared;
    };
    // A trailing newline counts as a separator just as a space does. With the message or the link
    // empty, the other part stands alone and no space is added.
    for (const Case& c :
         {Case{"Play", "https://x", "Play https://x"}, Case{"Play ", "https://x", "Play https://x"},
          Case{"Play\n", "https://x", "Play\nhttps://x"}, Case{"", "https://x", "https://x"},
          Case{"Play", "", "Play"}}) {
        EXPECT_EQ(ShareHelper::WithLink(c.message, c.url), c.shared) << c.message << c.url;
    }
}

TEST_F(ShareTest, TheCallbackHearsOfTheStartedChooserOnly) {
    std::vector<std::pair<bool, int>> heard;
    ShareHelper::ShareTextUniversal("t", "m", "u",
                                    [&](bool ok, int n) { heard.emplace_back(ok, n); });
    EXPECT_EQ(heard, (std::vector<std::pair<bool, int>>{{true, 1}}));

    // Installing null removes the sheet. The callback is then not called at all, not even with
    // false, so a caller that waits for it must not depend on hearing of a failure.
    services::share::ShareSheet::Install(engine(), nullptr);
    ShareHelper::ShareTextUniversal("t", "m", "u",
                                    [&](bool ok, int n) { heard.emplace_back(ok, n); });
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no share sheet"));
}

TEST_F(ShareTest, ASecondShareWaitsUntilTheFocusIsBack) {
    auto* utils = engine().CreateObject("Share")->AddComponent<tumblix::ShareUtils>();
    const tumblix::Invite invite{.TitleText = "Title",
                                 .MessageText = "Play ",
                                 .CallToActionText = "",
                                 .DeepLinkUrl = "https://x.example/i"};
    // No frame runs between the two calls, so the block has to be in place before the first call
    // returns.
    utils->ShareText(invite);
    utils->ShareText(invite);
    ASSERT_EQ(sheet->intents.size(), 1u) << "two in one frame open one sheet";
    EXPECT_EQ(sheet->intents[0].Extra(ShareHelper::EXTRA_TEXT), "Play https://x.example/i");
    EXPECT_EQ(sheet->intents[0].Extra(ShareHelper::EXTRA_SUBJECT), "Title");

    engine().PostFocus(false);  // the sheet takes the focus
    // Time alone must not end the share while the focus is away.
    AdvanceSeconds(2.0);
    EXPECT_TRUE(utils->isProcessing);
    utils->ShareText(invite);
    EXPECT_EQ(sheet->intents.size(), 1u) << "dropped while the sheet is up";

    engine().PostFocus(true);
    // The end is noticed in a frame update and not in the focus message itself, so frames must run
    // before the flag drops.
    AdvanceFrames(2);
    EXPECT_FALSE(utils->isProcessing);
    utils->ShareText(invite);
    EXPECT_EQ(sheet->intents.size(), 2u);
}

// Covers a share that never takes the focus: waiting for its return would block sharing for good.
TEST_F(ShareTest, WithTheFocusKeptTheShareEndsOnTheNextFrame) {
    auto* utils = engine().CreateObject("Share")->AddComponent<tumblix::ShareUtils>();
    utils->ShareText(tumblix::Invite{});
    EXPECT_TRUE(utils->isProcessing);
    AdvanceFrames(2);
    EXPECT_FALSE(utils->isProcessing);
}

}  // namespace
