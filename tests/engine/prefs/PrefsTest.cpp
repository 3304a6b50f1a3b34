/*
 * Exercises the static Prefs calls, which reach their store through the current engine. The
 * fixture tests write values under short keys and read them back through the typed getters, Get
 * and Keys. The last test creates engines by hand to show which store the calls reach as engines
 * come and go. An engine must exist before a read, since GetInt throws without one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"

namespace {

using engine::Prefs;

// Each test's engine brings a fresh in-memory store.
class PrefsFacade : public testing::Test {
  protected:
    // The framework builds a new fixture for each test, so this engine is current before the body
    // runs and gone after it.
    engine::Engine engine_;
};

// Each row is read through all three getters, because a value of one type must give the default in
// the other two instead of being converted.
struct TypedRead {
    const char* name;
    std::function<void()> setup;
    std::string string;  // GetString(key, "dflt")
    int integer;         // GetInt(key, -1)
    float real;          // GetFloat(key, -1.5f)
};

TEST_F(PrefsFacade, TypedReadsGiveTheDefaultForMissingKeysAndOtherTypes) {
    const std::vector<TypedRead> rows = {
        {"missing", [] {}, "dflt", -1, -1.5f},
        {"string", [] { Prefs::SetString("k", "text"); }, "text", -1, -1.5f},
        {"empty string", [] { Prefs::SetString("k", ""); }, "", -1, -1.5f},
        {"int", [] { Prefs::SetInt("k", 42); }, "dflt", 42, -1.5f},
        {"float", [] { Prefs::SetFloat("k", 0.25f); }, "dflt", -1, 0.25f},
        {"replaced by another type",
         [] {
             Prefs::SetInt("k", 1);
             // The second write replaces the int, so GetInt falls back to -1 while GetFloat gives
             // 2.0.
             Prefs::SetFloat("k", 2.0f);
         },
         "dflt", -1, 2.0f},
        {"deleted",
         [] {
             Prefs::SetInt("k", 1);
             Prefs::DeleteKey("k");
         },
         "dflt", -1, -1.5f},
    };
    for (const TypedRead& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one engine and the key "k"; clearing first keeps a row from seeing its
        // predecessor's value.
        Prefs::DeleteAll();
        row.setup();
        EXPECT_EQ(Prefs::GetString("k", "dflt"), row.string);
        EXPECT_EQ(Prefs::GetInt("k", -1), row.integer);
        // Exact comparison works because 0.25, 2.0 and -1.5 have exact binary forms.
        EXPECT_EQ(Prefs::GetFloat("k", -1.5f), row.real);
    }
}

TEST_F(PrefsFacade, DefaultsOfTheTypedReads) {
    EXPECT_EQ(Prefs::GetString("none"), "");
    EXPECT_EQ(Prefs::GetInt("none"), 0);
    EXPECT_EQ(Prefs::GetFloat("none"), 0.0f);
}

TEST_F(PrefsFacade, KeysAndTypedReadBackForTheDump) {
    Prefs::SetString("b", "x");
    Prefs::SetInt("a", 3);
    Prefs::SetFloat("c", 1.5f);
    EXPECT_TRUE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("z"));
    // Written as b, a, c but listed in sorted order.
    EXPECT_EQ(Prefs::Keys(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Prefs::Get("a"), engine::PrefsValue(3));
    EXPECT_EQ(Prefs::Get("b"), engine::PrefsValue(std::string("x")));
    EXPECT_EQ(Prefs::Get("c"), engine::PrefsValue(1.5f));
    EXPECT_EQ(Prefs::Get("z"), std::nullopt);
    Prefs::DeleteAll();
    EXPECT_TRUE(Prefs::Keys().empty());
}

TEST(PrefsStore, EachEngineReadsItsOwnStoreAndNoneMeansNoStore) {
    {
        auto given = std::make_unique<engine::MemoryPrefs>();
        given->Set("k", 7);
        // The engine takes ownership of the store, including the 7 already in it.
        engine::Engine first(engine::EngineDesc{.prefs = std::move(given)});
        EXPECT_EQ(Prefs::GetInt("k"), 7);
        {
            engine::Engine second;  // the newest engine is the current one
            EXPECT_FALSE(Prefs::HasKey("k"));
            Prefs::SetInt("k", 2);
        }
        // Destroying the second engine makes the first current again, and the 2 written meanwhile
        // never reached its store.
        EXPECT_EQ(Prefs::GetInt("k"), 7);
        first.MakeCurrent();
        EXPECT_EQ(&Prefs::Backend(), &first.prefs());
    }
    EXPECT_THROW(Prefs::GetInt("k"), std::logic_error);
}

}  // namespace
