/*
 * Follows the bonus cycle through its layers: the meter's arithmetic, the stored record, the
 * manager over the data store, then the meter and pop-up on the board. Eight points fill the
 * meter. An answer writes true for a claim or false for continuing under the current cycle number,
 * clears the points and moves on to a later number. The manager and the data store share one
 * record, so changes made through the manager are what gets saved. Stored text is bounded as it is
 * read, so tests plant it before they start the manager.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/json/Records.h"
#include "engine/json/Text.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"
#include "game/presentation/PopUpManager.h"
#include "game/rewards/BonusData.h"
#include "game/rewards/BonusManager.h"
#include "game/rewards/BonusPopUp.h"
#include "game/rewards/BonusUI.h"
#include "game/util/PrefabConstants.h"
#include "tests/harness/BoardFixture.h"
#include "tests/harness/EngineFixture.h"

namespace tumblix::test {
namespace {

// ---- the meter's value and label ----

struct FillCase {
    // The fill is points divided by 8, held between 0 and 1, so -1 gives 0 and 12 gives 1.
    std::int32_t points;
    float fill;
    // The percent sign comes first and the fraction is cut off, not rounded: 3 points fill 0.375
    // and read %37.
    const char* label;
};

class BonusFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(BonusFillTest, EightPointsFillTheMeter) {
    const FillCase& c = GetParam();
    EXPECT_FLOAT_EQ(BonusUI::Fill(c.points), c.fill);
    // The label is made from the fill, not from the points, so it can't pass %100.
    EXPECT_EQ(BonusUI::Label(BonusUI::Fill(c.points)), c.label);
}

INSTANTIATE_TEST_SUITE_P(Points, BonusFillTest,
                         ::testing::Values(FillCase{-1, 0.0f, "%0"}, FillCase{0, 0.0f, "%0"},
                                           FillCase{1, 0.125f, "%12"}, FillCase{3, 0.375f, "%37"},
                                           FillCase{7, 0.875f, "%87"}, FillCase{8, 1.0f, "%100"},
                                           FillCase{12, 1.0f, "%100"}));

// ---- the record ----

TEST(BonusDataTest, AnswersCloseTheCycleAndStartTheNextAtZero) {
    BonusData data;
    // One point more than a full meter: the surplus is dropped with the answer, not carried into
    // the next cycle.
    data.bonusPoint = 9;
    data.BonusInput(true);
    EXPECT_EQ(data.bonusId, 1);
    EXPECT_EQ(data.bonusPoint, 0);
    EXPECT_EQ(data.bonusDict, (std::map<std::int32_t, bool>{{0, true}}));
    data.BonusInput(false);
    EXPECT_EQ(data.bonusId, 2);
    EXPECT_EQ(data.bonusDict, (std::map<std::int32_t, bool>{{0, true}, {1, false}}));
}

TEST(BonusDataTest, AnAnswerUnderARecordedCycleDoesNotOverwriteIt) {
    // Made before the call it observes, since a plain test has no fixture to capture the log for
    // it.
    engine::LogCapture log;
    BonusData data;
    data.bonusId = 1;
    // Cycle 1 has an answer already, so the new one goes past the highest recorded key: 3 leads to
    // 4, and the next cycle is 5. The free number 2 is passed over, and the old answer for cycle 1
    // stays true.
    data.bonusDict = {{1, true}, {3, false}};
    data.BonusInput(false);
    EXPECT_EQ(data.bonusDict, (std::map<std::int32_t, bool>{{1, true}, {3, false}, {4, false}}));
    EXPECT_EQ(data.bonusId, 5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cycle 1 is recorded already"));
}

TEST(BonusDataTest, JsonKeepsTheCycleMapWithDecimalKeys) {
    BonusData data;
    data.bonusId = 3;
    data.bonusPoint = 2;
    data.bonusDict = {{1, true}, {2, false}};
    // JSON object keys must be strings, so the cycle numbers are written as decimal text, in the
    // map's numeric order.
    EXPECT_EQ(engine::json::Write(data),
              R"({"bonusId":3,"bonusPoint":2,"bonusDict":{"1":true,"2":false}})");
    BonusData read;
    // A record without the map still reads: the fields present are taken and the map stays empty.
    engine::json::ParseInto(R"({"bonusId":4,"bonusPoint":1})", read, {.source = "BonusData"});
    EXPECT_EQ(read.bonusId, 4);
    EXPECT_TRUE(read.bonusDict.empty());
}

// ---- the manager over the data store ----

class BonusManagerTest : public EngineFixture {
  protected:
    BonusManager* Start(bool registered = true) {
        // The data store exists, with BonusData registered under its key, before the manager that
        // reads from it is created.
        auto* data = engine().CreateObject("_DataManager")->AddComponent<DataManager>();
        if (registered) data->AddDataType<BonusData>("BonusData");
        auto* manager = engine().CreateObject("_BonusManager")->AddComponent<BonusManager>();
        // Waits for readiness instead of a fixed number of frames. An expectation is used because
        // a fatal assert can't be placed in a function that returns a value.
        EXPECT_TRUE(AdvanceUntil([&] { return manager->IsReady(); }));
        return manager;
    }
};

// A stored record is bounded when read, and counting from the bounds never overflows.
struct BoundCase {
    const char* name;
    const char* stored;
    std::int32_t bonusId, bonusPoint;
    std::size_t entries;
    bool warned;
    // Test output then shows the case's name in place of the raw bytes of the struct.
    friend void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }
};

// Takes the parameter through the interface class, because the fixture already derives from the
// test base and TestWithParam would bring in a second one.
class BonusBounds : public BonusManagerTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(BonusBounds, AreAppliedWhenReadAndCountingSaturates) {
    const BoundCase& c = GetParam();
    // Must come before Start, which reads the record and applies the bounds.
    engine::Prefs::SetString("BonusData", c.stored);
    BonusManager* manager = Start();
    EXPECT_EQ(manager->bonusData->bonusId, c.bonusId);
    EXPECT_EQ(manager->bonusData->bonusPoint, c.bonusPoint);
    EXPECT_EQ(manager->bonusData->bonusDict.size(), c.entries);
    EXPECT_EQ(log().Contains(engine::LogLevel::Warning, "out of bounds"), c.warned);
    manager->IncreaseBonusPoint(1);
    // From 5 the count goes to 6; from the maximum it stays where it is.
    EXPECT_EQ(manager->bonusData->bonusPoint,
              std::min(c.bonusPoint + 1, BonusData::kMaxBonusPoint));
    manager->ClaimBonus();
    // A claim made at the highest cycle number must neither pass the bound nor wrap to a negative
    // number, so both ends are checked.
    EXPECT_LE(manager->bonusData->bonusId, BonusData::kMaxBonusId);
    EXPECT_GE(manager->bonusData->bonusId, 0);
    EXPECT_EQ(manager->bonusData->bonusPoint, 0);
}

// Negative numbers are raised to 0 and large ones lowered to the maximum. A map entry with a key
// beyond the bound is dropped while its neighbours stay, so the keys 2147483647 and 4 leave one
// entry. Each correction logs a warning; the first case needs none.
INSTANTIATE_TEST_SUITE_P(
    Cases, BonusBounds,
    ::testing::Values(
        BoundCase{"Within", R"({"bonusId":3,"bonusPoint":5,"bonusDict":{"1":true,"2":false}})", 3,
                  5, 2, false},
        BoundCase{"AtTheIntLimit",
                  R"({"bonusId":2147483647,"bonusPoint":2147483647,"bonusDict":{}})",
                  BonusData::kMaxBonusId, BonusData::kMaxBonusPoint, 0, true},
        BoundCase{"Negative", R"({"bonusId":-4,"bonusPoint":-2147483648,"bonusDict":{}})", 0, 0, 0,
                  true},
        BoundCase{"MapKeyAtTheIntLimit",
                  R"({"bonusId":5,"bonusPoint":0,"bonusDict":{"2147483647":true,"4":true}})", 5, 0,
                  1, true},
        // The cycle recorded already at the top: the next number stays within the bound.
        BoundCase{"RecordedCycleAtTheBound",
                  R"({"bonusId":1000000000,"bonusPoint":1,"bonusDict":{"1000000":true}})",
                  BonusData::kMaxBonusId, 1, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BonusManagerTest, AFreshInstallStartsAtCycleZeroWithNoPoints) {
    BonusManager* manager = Start();
    EXPECT_EQ(manager->bonusData->bonusId, 0);
    EXPECT_EQ(manager->bonusData->bonusPoint, 0);
    // The same object, not an equal copy: points added through the manager are seen by the store
    // without being handed over.
    EXPECT_EQ(manager->bonusData.get(), DataManager::Instance()->GetData<BonusData>().get());
}

TEST_F(BonusManagerTest, PointsPastEightKeepCountingAndAClaimIsSaved) {
    BonusManager* manager = Start();
    // The meter is full at 8, but the record goes on to 10; the limit of 8 belongs to the display.
    for (int i = 0; i < 10; ++i) manager->IncreaseBonusPoint(1);
    EXPECT_EQ(manager->bonusData->bonusPoint, 10);
    manager->ClaimBonus();
    DataManager::Instance()->SaveImmediate();
    EXPECT_EQ(engine::Prefs::GetString("BonusData"),
              R"({"bonusId":1,"bonusPoint":0,"bonusDict":{"0":true}})");
}

TEST_F(BonusManagerTest, AnUnreadableRecordRestartsAtCycleOne) {
    engine::Prefs::SetString("BonusData", "{not json");
    BonusManager* manager = Start();
    // A record that can't be read restarts at cycle 1, while a fresh install starts at 0, so the
    // two can be told apart.
    EXPECT_EQ(manager->bonusData->bonusId, 1);
    EXPECT_EQ(manager->bonusData->bonusPoint, 0);
    // Handed back to the store at the next save.
    manager->IncreaseBonusPoint(2);
    manager->SaveData();
    DataManager::Instance()->SaveImmediate();
    EXPECT_EQ(engine::Prefs::GetString("BonusData"),
              R"({"bonusId":1,"bonusPoint":2,"bonusDict":{}})");
}

// ---- the meter and the bonus pop-up ----

class BonusMeterTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        engine().CreateObject("Canvas")->AddComponent<engine::Canvas>();
        // Builds a small meter in code, with just the icon and the label that BonusUI works on,
        // and connects them by hand.
        engine::Templates::Register("Prefabs/Test/Meter", [](engine::SceneObject& root) {
            auto* gift = root.engine()->CreateObject("Gift", &root)->AddComponent<engine::Image>();
            auto* label = root.engine()->CreateObject("Label", &root)->AddComponent<engine::Text>();
            auto* meter = root.AddComponent<BonusUI>();
            meter->giftIcon = gift;
            meter->percentageText = label;
        });
    }
    BonusUI* Meter(std::int32_t points) {
        // Set before the meter is created, because it takes its opening fill from the points at
        // that moment.
        BonusManager::Instance()->bonusData->bonusPoint = points;
        return engine::Templates::Instantiate("Prefabs/Test/Meter")->GetComponent<BonusUI>();
    }
};

TEST_F(BonusMeterTest, OpensAtThePointsBeforeTheWinAndFillsToTheCurrentOnes) {
    struct Case {
        std::int32_t points;
        float before;
        float after;
        const char* label;
        bool opensPopUp;
    };
    // The opening fill is that of one point fewer: 8 points open at 7/8, 9 points at a full meter,
    // and 0 points stay at 0 instead of going below.
    for (const Case c : {Case{1, 0.0f, 0.125f, "%12", false}, Case{0, 0.0f, 0.0f, "%0", false},
                         Case{8, 0.875f, 1.0f, "%100", true}, Case{9, 1.0f, 1.0f, "%100", true}}) {
        BonusUI* meter = Meter(c.points);
        EXPECT_FLOAT_EQ(meter->giftIcon->fillAmount(), c.before) << c.points;
        // The refresh is a routine that runs over several frames, so it has to be started on the
        // meter and then given time.
        meter->StartRoutine(meter->RefreshFillAmount());
        // The old fill still stands at 0.7 s, the label shows the new value by 0.8 s, and the fill
        // is final a second later.
        AdvanceSeconds(0.7);
        EXPECT_FLOAT_EQ(meter->giftIcon->fillAmount(), c.before) << c.points;
        AdvanceSeconds(0.1);
        EXPECT_EQ(meter->percentageText->text(), c.label) << c.points;
        AdvanceSeconds(1.0);
        EXPECT_FLOAT_EQ(meter->giftIcon->fillAmount(), c.after) << c.points;
        BonusPopUp* popUp = engine::FindObjectOfType<BonusPopUp>();
        EXPECT_EQ(popUp != nullptr, c.opensPopUp) << c.points;
        // With 8 points or more the pop-up takes the meter's place, so the meter is switched off.
        EXPECT_EQ(meter->gameObject()->activeSelf(), !c.opensPopUp) << c.points;
        // Removed before the next case, whose search by type would otherwise find this pop-up.
        if (popUp) engine::DestroyImmediate(popUp->gameObject());
        engine::DestroyImmediate(meter->gameObject());
    }
}

TEST_F(BonusMeterTest, ClaimAndContinueRecordTheCycleAndClose) {
    BonusData& data = *BonusManager::Instance()->bonusData;
    // Assigned in place through the reference, so the manager and the store keep the object they
    // share and only its values are reset.
    data = BonusData{};
    struct Case {
        const char* button;
        const char* logLine;
        std::int32_t nextId;
    };
    for (const Case c : {Case{"ClaimButton", "ClaimButtonClicked", 1},
                         Case{"ContinueButton", "ContinueButtonClicked", 2}}) {
        // Both cases run on one record: the claim answers cycle 0 and leads to 1, then continuing
        // answers cycle 1 and leads to 2.
        data.bonusPoint = 8;
        engine::SceneObject* root =
            PopUpManager::Instance()->CreatePopUp(PrefabConstants::POPUP_BONUS, nullptr);
        Tick();
        root->FindChild(std::string("Window/") + c.button)->GetComponent<engine::Button>()->Press();
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, c.logLine));
        EXPECT_EQ(data.bonusId, c.nextId);
        EXPECT_EQ(data.bonusPoint, 0);
        // Closing only marks the pop-up for destruction; the tick that follows carries it out
        // before the next case opens another.
        EXPECT_TRUE(root->destroyPending());
        Tick();
    }
    EXPECT_EQ(data.bonusDict, (std::map<std::int32_t, bool>{{0, true}, {1, false}}));
}

TEST_F(BonusMeterTest, TheGiftGrowsInThenShakesWhileTheFlareTurns) {
    engine::SceneObject* root =
        PopUpManager::Instance()->CreatePopUp(PrefabConstants::POPUP_BONUS, nullptr);
    Tick();
    auto* popUp = root->GetComponent<BonusPopUp>();
    engine::SceneObject* gift = popUp->giftIcon->gameObject();
    engine::SceneObject* flare = popUp->flare->gameObject();
    // The gift starts at scale zero, already set by the first frame, so it isn't seen at full size
    // before it grows.
    EXPECT_EQ(gift->localScale().x, 0.0f);
    AdvanceSeconds(1.0);
    EXPECT_NEAR(gift->localScale().x, 1.0f, 1e-3);
    // This is 5.5 s after the first frame. The flare is expected half way through a 9 s turn, so
    // its turn began about 1 s in, after the gift had grown.
    AdvanceSeconds(4.5);
    EXPECT_TRUE(engine::Tweens::IsTweening(gift));
    // Half way through its 9 s turn, on the default out-quad ease: 180 x 0.75.
    EXPECT_NEAR(flare->localEulerAngles().z, 135.0f, 3.0f);
    // Goes well past the end of the first turn, so a flare that turned only once would have
    // stopped by now.
    AdvanceSeconds(9.0);
    EXPECT_TRUE(engine::Tweens::IsTweening(flare));  // the turn starts again without end
}

}  // namespace
}  // namespace tumblix::test
