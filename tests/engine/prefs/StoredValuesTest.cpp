// The one rule for stored values that cannot be read: the raw text kept aside under a bounded
// number of copy keys, the defaults in its place, saved, and one error line naming the key.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/StoredValues.h"

namespace {

using engine::Prefs;

// The fixture pairs a running engine with the store beneath it: tests write and read through the
// static Prefs calls, while the raw prefs pointer reaches the same store for save counts and typed
// values.
class StoredValuesTest : public testing::Test {
  protected:
    // An engine on an in-memory store the test can count the saves of.
    static engine::EngineDesc WithStore(engine::MemoryPrefs*& store) {
        engine::EngineDesc desc = engine::DefaultEngineDesc();
        auto memory = std::make_unique<engine::MemoryPrefs>();
        // The raw pointer is taken before the move below empties the unique_ptr; the descriptor
        // then owns the store.
        store = memory.get();
        desc.prefs = std::move(memory);
        return desc;
    }
    // Must stay declared before engine_: WithStore writes to it while engine_ is being built, and
    // a later declaration would reset it to null afterwards.
    engine::MemoryPrefs* prefs = nullptr;
    engine::Engine engine_{WithStore(prefs)};
    engine::LogCapture log;
};

TEST_F(StoredValuesTest, EachDifferentDamageIsKeptOnceAndTheEarliestCopiesStay) {
    // Damage after damage under one key, each repaired in turn.
    const char* damage[] = {"first", "second", "first", "third", "fourth"};
    // The first two texts take the first two copy keys. The repeated "first" is already kept and
    // takes none, "third" fills the last key, and "fourth" overwrites it.
    for (const char* text : damage) {
        Prefs::SetString("Key", text);
        engine::RecoverUnreadable({.key = "Key", .who = "Probe", .operation = "Load", .why = "bad"},
                                  std::string("{}"));
    }
    EXPECT_EQ(Prefs::GetString("Key.corrupt"), "first");
    EXPECT_EQ(Prefs::GetString("Key.corrupt.2"), "second");
    EXPECT_EQ(Prefs::GetString("Key.corrupt.3"), "fourth") << "the last copy holds the latest";
    EXPECT_FALSE(Prefs::HasKey("Key.corrupt.4")) << "bounded";
    EXPECT_EQ(Prefs::GetString("Key"), "{}");
    // Five repairs give five saves, so the repeated text that needs no new copy still has its
    // replacement saved.
    EXPECT_EQ(prefs->SaveCount(), 5) << "saved at once, every time";
}

TEST_F(StoredValuesTest, TheRepairIsOneErrorLineNamingTheKeyAndTheCopy) {
    // The damage here is a value of the wrong type, so its copy is the number written out as text.
    Prefs::SetInt("Key", 5);
    engine::RecoverUnreadable(
        {.key = "Key", .who = "Probe", .operation = "Load", .why = "a number"}, std::nullopt);
    const auto errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "Probe :: Load :: Exception --> a number; the raw value of \"Key\" is kept under "
              "\"Key.corrupt\" and defaults are saved");
    EXPECT_EQ(Prefs::GetString("Key.corrupt"), "5");
    EXPECT_FALSE(Prefs::HasKey("Key")) << "no replacement: the owner's default applies";
}

struct IntCase {
    const char* name;
    // Empty leaves the key absent, which counts as unset and not as damage.
    std::optional<engine::PrefsValue> stored;
    int read;
    // The text expected under the copy key; empty means no repair, so no error line and no copy.
    std::optional<std::string> kept;
    friend void PrintTo(const IntCase& c, std::ostream* os) { *os << c.name; }
};

class StoredSwitch : public StoredValuesTest, public testing::WithParamInterface<IntCase> {};

TEST_P(StoredSwitch, ReadsWithinItsRangeOrRecoversTheDefault) {
    const IntCase& c = GetParam();
    // Written through the store itself so that the value keeps its own type, be it int, float or
    // string.
    if (c.stored) prefs->Set("Switch", *c.stored);
    // The default is 1 and the range 0 to 1. A stored -1 must read as 1, which tells recovery
    // apart from clamping, since clamping would give 0.
    EXPECT_EQ(engine::ReadStoredInt("Switch", 1, 0, 1, "Probe"), c.read);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), c.kept ? 1u : 0u);
    if (c.kept) {
        EXPECT_EQ(Prefs::GetString("Switch.corrupt"), *c.kept);
        // The fallback of -1 differs from the default, so a key that was never written back cannot
        // pass.
        EXPECT_EQ(Prefs::GetInt("Switch", -1), 1) << "the default is saved in its place";
    } else {
        EXPECT_FALSE(Prefs::HasKey("Switch.corrupt"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredSwitch,
                         testing::Values(IntCase{"Absent", std::nullopt, 1, std::nullopt},
                                         IntCase{"Off", engine::PrefsValue(0), 0, std::nullopt},
                                         IntCase{"On", engine::PrefsValue(1), 1, std::nullopt},
                                         IntCase{"OutOfRange", engine::PrefsValue(7), 1, "7"},
                                         IntCase{"Negative", engine::PrefsValue(-1), 1, "-1"},
                                         IntCase{"Text", engine::PrefsValue(std::string("yes")), 1,
                                                 "yes"},
                                         IntCase{"Float", engine::PrefsValue(0.5f), 1, "0.5"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeptCopyKeys, AreRecognised) {
    // A number past those the repair hands out, such as 13, still counts as a copy.
    for (const char* key : {"CommonData.corrupt", "CommonData.corrupt.2", "a.corrupt.13"})
        EXPECT_TRUE(engine::IsKeptCopyKey(key)) << key;
    // These fail in turn for having no suffix, no key before it, no number after the last dot, a
    // letter for the number, and a longer word.
    for (const char* key : {"CommonData", ".corrupt", "x.corrupt.", "x.corrupt.a", "x.corrupted"})
        EXPECT_FALSE(engine::IsKeptCopyKey(key)) << key;
}

}  // namespace
