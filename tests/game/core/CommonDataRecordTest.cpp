// The general-state record's stored form: the keys and their order as players' stores hold them,
// read back field for field; keys that are missing keep the record's defaults, unknown ones are
// dropped, and a list that is present replaces the one in memory.

#include <gtest/gtest.h>

#include <string>

#include "engine/json/Records.h"
#include "game/core/CommonData.h"

namespace tumblix {
namespace {

using engine::json::Write;

constexpr const char* kFreshCommonData =
    R"({"totalPayment":0.0,"paymentCount":0,"sessionCount":1,"rateUsValue":0,)"
    R"("isFirstInstall":true,"isSoundEnabled":true,"isAdsRemoved":false,)"
    R"("lastRatedVersion":null,"Version":null,"isStoryPassed":false,"isFriendInvited":false,)"
    R"("isSharedOnFacebook":false,"isLikedOnFacebook":false,"lastShareDate":0,)"
    R"("isPlayerNameChanged":false,"tutorialInfoList":[]})";

CommonData Read(const std::string& text) {
    CommonData data;
    engine::json::ParseInto(text, data);
    return data;
}

TEST(CommonDataRecord, AfterTheFirstStartWritesTheStoredForm) {
    CommonData data;
    data.sessionCount = 1;
    data.isFirstInstall = true;
    EXPECT_EQ(Write(data), kFreshCommonData);
    EXPECT_EQ(Write(Read(kFreshCommonData)), kFreshCommonData);
}

TEST(CommonDataRecord, TutorialsAndVersionsAreWrittenAndReadBack) {
    CommonData data;
    data.lastRatedVersion = "1.2";
    data.CompleteTutorial(TutorialType::Starter);
    const std::string text = Write(data);
    EXPECT_NE(text.find(R"("lastRatedVersion":"1.2","Version":null)"), std::string::npos);
    EXPECT_NE(text.find(R"("tutorialInfoList":[{"tutorialType":0,"isCompleted":true}])"),
              std::string::npos);
    const CommonData back = Read(text);
    EXPECT_EQ(Write(back), text);
    EXPECT_TRUE(back.IsTutorialCompleted(TutorialType::Starter));
}

TEST(CommonDataRecord, MissingKeysKeepTheDefaultsAndUnknownKeysAreDropped) {
    const CommonData data =
        Read(R"({"sessionCount":4,"futureField":{"deep":[1,2]},"isSoundEnabled2":false})");
    EXPECT_EQ(data.sessionCount, 4);
    EXPECT_TRUE(data.isSoundEnabled);  // the record's default, not false
    CommonData expected;
    expected.sessionCount = 4;
    EXPECT_EQ(Write(data), Write(expected));
}

TEST(CommonDataRecord, AReadKeepsFieldsWhoseKeysAreAbsentAndAPresentListReplacesTheOld) {
    CommonData data;
    data.rateUsValue = 12;
    data.CompleteTutorial(TutorialType::Starter);
    engine::json::ParseInto(R"({"sessionCount":2,"tutorialInfoList":[]})", data);
    EXPECT_EQ(data.rateUsValue, 12);
    EXPECT_EQ(data.sessionCount, 2);
    EXPECT_TRUE(data.tutorialInfoList.empty());
}

}  // namespace
}  // namespace tumblix
