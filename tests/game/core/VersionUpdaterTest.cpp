/*
 * Checks how version updaters are compared, registered and run against the version recorded in
 * CommonData. A parameterised suite covers the comparison in VersionUpdaterBase, and the helper
 * tests then register recording updaters and call CheckVersionUpdate. Each recording updater
 * passes the question to the base and writes the answer to a journal shared by the fixture, which
 * shows both the results and the order. The helper tests need a ready DataManager first, since the
 * recorded version lives in its data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "game/core/CommonData.h"
#include "game/core/DataManager.h"
#include "game/core/VersionUpdaterBase.h"
#include "game/core/VersionUpdaterHelper.h"
#include "tests/harness/EngineFixture.h"

namespace {

using tumblix::VersionUpdaterBase;
using tumblix::VersionUpdaterHelper;

struct CompareCase {
    const char* recorded;
    const char* updater;
    bool applies;
};

class VersionCompare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(VersionCompare, AppliesWhenTheRecordedVersionIsOlder) {
    VersionUpdaterBase updater(GetParam().updater);
    EXPECT_EQ(updater.CheckVersionUpdate(GetParam().recorded), GetParam().applies)
        << GetParam().recorded << " against " << GetParam().updater;
}

// Parts are compared as numbers from the left: "1.2" is older than "1.10" because 2 is less than
// 10, although text order says otherwise. In "1.9.9" against "1.10" the second part decides, and
// the extra 9 has no effect. An added ".1" makes a version newer, but an added ".0" does not. An
// empty or non-numeric version on either side means that the updater does not apply.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionCompare,
    ::testing::Values(CompareCase{"1.2", "1.3", true}, CompareCase{"1.2", "1.2", false},
                      CompareCase{"1.3", "1.2", false},
                      CompareCase{"1.2", "1.10", true},  // numbers, not text
                      CompareCase{"1.9.9", "1.10", true}, CompareCase{"2.0", "1.99", false},
                      CompareCase{"1.2", "1.2.1", true}, CompareCase{"1.2.0", "1.2", false},
                      CompareCase{"", "1.0", false}, CompareCase{"abc", "1.0", false},
                      CompareCase{"1.0", "", false}, CompareCase{"1.0", "x.y", false}));

TEST(VersionUpdaterBaseTest, WithoutAVersionNothingApplies) {
    VersionUpdaterBase updater;
    EXPECT_FALSE(updater.CheckVersionUpdate("0.1"));
}

// An updater of the tests: records what it was asked and what the base answered.
class RecordingUpdater final : public VersionUpdaterBase {
  public:
    RecordingUpdater(std::string from, std::vector<std::string>& journal)
        : VersionUpdaterBase(std::move(from)), journal_(journal) {}
    bool CheckVersionUpdate(const std::string& lastVersion) override {
        const bool applies = VersionUpdaterBase::CheckVersionUpdate(lastVersion);
        // The updater's own version comes first and the recorded one after the arrow, as in
        // "1.3<-1.2 applies".
        journal_.push_back(version + "<-" + lastVersion + (applies ? " applies" : " skips"));
        return applies;
    }

  private:
    // All updaters of a test write to the same journal, so its order is the order in which the
    // helper asked them.
    std::vector<std::string>& journal_;
};

class VersionUpdaterHelperTest : public tumblix::test::EngineFixture {
  protected:
    void SetUp() override {
        // Creates the manager if there is none; its data is fetched only after it reports ready.
        tumblix::DataManager::Instance();
        ASSERT_TRUE(AdvanceUntil([] { return tumblix::DataManager::Instance()->IsReady(); }));
        common = tumblix::DataManager::Instance()->GetData<tumblix::CommonData>();
        ASSERT_TRUE(common);
    }
    void Register(std::initializer_list<const char*> versions) {
        std::vector<std::shared_ptr<tumblix::IVersionUpdater>> list;
        for (const char* v : versions)
            list.push_back(std::make_shared<RecordingUpdater>(v, journal));
        VersionUpdaterHelper::AddVersionUpdaters(list);
    }

    std::shared_ptr<tumblix::CommonData> common;
    std::vector<std::string> journal;
};

TEST_F(VersionUpdaterHelperTest, TheGameRegistersNoUpdater) {
    EXPECT_TRUE(VersionUpdaterHelper::versionUpdaterList().empty());
}

TEST_F(VersionUpdaterHelperTest, AFreshInstallRunsNoUpdaterAndRecordsTheVersion) {
    Register({"1.3"});
    for (const char* absent : {"", "absent"}) {
        journal.clear();
        // The recorded version may be an unset optional or an empty string, and both count as a
        // fresh install. Each pass sets the field anew because the check before it has stored the
        // app's version there.
        if (std::string(absent) == "absent") {
            common->Version.reset();
        } else {
            common->Version = "";
        }
        VersionUpdaterHelper::CheckVersionUpdate();
        EXPECT_TRUE(journal.empty()) << absent;
        EXPECT_EQ(common->Version, engine::App::Version());
    }
}

// The second Register call appends to the list, and the updaters run in that order without
// sorting. Each one receives "1.2", so the app's version may be stored only after the last has
// been asked. An updater that skips does not end the run either.
TEST_F(VersionUpdaterHelperTest, EveryUpdaterIsAskedInOrderWithTheRecordedVersion) {
    Register({"1.3", "1.2"});
    Register({"1.1"});
    common->Version = "1.2";
    VersionUpdaterHelper::CheckVersionUpdate();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"1.3<-1.2 applies", "1.2<-1.2 skips", "1.1<-1.2 skips"}));
    EXPECT_EQ(common->Version, engine::App::Version());
}

// The first check compares with "0.0.1" and applies, then records the app's version. The second
// compares that version with itself and skips, so an update is not repeated on the next check.
TEST_F(VersionUpdaterHelperTest, ASecondCheckComparesWithTheVersionTheFirstRecorded) {
    const std::string current = engine::App::Version();
    common->Version = "0.0.1";
    Register({current.c_str()});
    VersionUpdaterHelper::CheckVersionUpdate();
    VersionUpdaterHelper::CheckVersionUpdate();
    EXPECT_EQ(journal, (std::vector<std::string>{current + "<-0.0.1 applies",
                                                 current + "<-" + current + " skips"}));
}

TEST_F(VersionUpdaterHelperTest, AbsentEntriesAreSkippedAndTheListBelongsToItsEngine) {
    // A null entry is dropped when added, so code that walks the list meets no null from this
    // call.
    VersionUpdaterHelper::AddVersionUpdaters({nullptr});
    EXPECT_TRUE(VersionUpdaterHelper::versionUpdaterList().empty());
    Register({"9.0"});
    EXPECT_EQ(VersionUpdaterHelper::versionUpdaterList().size(), 1u);
}

class FreshEngine : public tumblix::test::EngineFixture {};

// An empty list here means that the "9.0" registered in the suite above did not carry over into
// this test's engine.
TEST_F(FreshEngine, StartsWithNoUpdaterEvenAfterAnotherEngineRegisteredOne) {
    EXPECT_TRUE(VersionUpdaterHelper::versionUpdaterList().empty());
}

}  // namespace
