/*
 * Exercises the inventory manager against an in-memory preference store: values stay between zero
 * and a limit, changes are announced to subscribers with the new and old value, and amounts reach
 * the store when saved, not when changed. The fixture installs the store before a test asks for
 * the manager. Most tests then register a coin item, tick the engine until the manager is ready,
 * and attach a recording watcher last. Two table-driven suites push stored values and change
 * operations through the manager, while the other tests cover saving, refusals, subscriber order
 * and the item class by itself.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "game/rewards/InventoryManager.h"
#include "tests/harness/EngineFixture.h"

namespace {

using tumblix::IInventorySubscriber;
using tumblix::InventoryItem;
using tumblix::InventoryItemType;
using tumblix::InventoryManager;

// Limit given to the coin items here; the table rows pick amounts around it, such as 99990 plus
// 50, so changing it means changing those rows too.
constexpr int kCoinMax = 100000;

using Change = std::tuple<InventoryItemType, int, int>;

// Records each notification as type, new value and old value, in that order. When given a list, it
// also appends its name there, so several watchers sharing one list reveal the order in which they
// were called. The list is borrowed and must live as long as notifications can arrive.
class Watcher : public IInventorySubscriber {
  public:
    Watcher(std::string name, std::vector<std::string>* order)
        : name_(std::move(name)), order_(order) {}
    void Subscribe() override {}
    void CancelSubscribe() override {}
    void InventoryRefreshed(InventoryItemType type, int value, int oldValue) override {
        changes.emplace_back(type, value, oldValue);
        if (order_) order_->push_back(name_);
    }
    std::vector<Change> changes;

  private:
    std::string name_;
    std::vector<std::string>* order_;
};

// Derives from the general subscriber base but not from the inventory interface, so AddDelegate
// accepts it at compile time and has to turn it away at run time.
class NotAnInventorySubscriber : public tumblix::ISubscriber {
  public:
    void Subscribe() override {}
    void CancelSubscribe() override {}
};

class InventoryManagerTest : public tumblix::test::EngineFixture {
  protected:
    void SetUp() override {
        auto memory = std::make_unique<engine::MemoryPrefs>();
        // The raw pointer is taken before ownership moves to the engine; afterwards the unique_ptr
        // here is empty and this is the test's way to reach SaveCount.
        prefs = memory.get();
        engine().ReplacePrefs(std::move(memory));
    }

    // The inventory with a coin item of the game's limit, started and ready, watched.
    InventoryManager* StartWithCoins(int startValue = 0) {
        InventoryManager* inventory = InventoryManager::Instance();
        inventory->AddInventoryItem(InventoryItem(InventoryItemType::Coin, kCoinMax));
        // The manager becomes ready during this tick, and it loads its items then, so the start
        // value is set only afterwards.
        Tick();
        EXPECT_TRUE(inventory->IsReady());
        // Written straight to the item and before the watcher is attached, so the starting amount
        // leaves no entry in watcher.changes and tests can compare the whole list.
        inventory->GetIntentoryItem(InventoryItemType::Coin).SetValue(startValue);
        inventory->AddDelegate(&watcher);
        return inventory;
    }

    // Borrowed view of the store that the engine owns, used to count flushes.
    engine::MemoryPrefs* prefs = nullptr;
    // Has no order list, so it records changes only.
    Watcher watcher{"watcher", nullptr};
};

// With nothing stored the item starts at 0 and no key is created by loading or registering it. The
// grant of 100 is announced as (100, 0) at once, while the key appears only after SaveData.
TEST_F(InventoryManagerTest, FirstInstallGrantIsAnnouncedAndSavedUnderTheItemsKey) {
    InventoryManager* inventory = StartWithCoins();
    EXPECT_EQ(inventory->GetInventoryItem(InventoryItemType::Coin), 0);
    EXPECT_FALSE(engine::Prefs::HasKey("Inventory_Coin"));
    inventory->IncreaseInventoryItem(InventoryItemType::Coin, 100);
    EXPECT_EQ(inventory->GetInventoryItem(InventoryItemType::Coin), 100);
    EXPECT_EQ(watcher.changes, (std::vector<Change>{{InventoryItemType::Coin, 100, 0}}));
    EXPECT_FALSE(engine::Prefs::HasKey("Inventory_Coin")) << "changes are not written at once";
    inventory->SaveData();
    EXPECT_EQ(engine::Prefs::Get("Inventory_Coin"), engine::PrefsValue(100));
}

// One stored value and the amount expected after loading. The label doubles as the generated test
// name, so it must be unique and limited to letters, digits and underscores.
struct StoredCase {
    const char* label;
    engine::PrefsValue stored;
    int loaded;
    // GoogleTest finds this overload by argument-dependent lookup and prints the label instead of
    // the raw bytes of the struct.
    friend void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.label; }
};

class InventoryStoredValues : public InventoryManagerTest,
                              public ::testing::WithParamInterface<StoredCase> {};

TEST_P(InventoryStoredValues, LoadClampedToTheLimit) {
    // The value must be in the store before the item is constructed, because construction already
    // loads it; the first check below runs before any tick.
    engine::Prefs::Backend().Set("Inventory_Coin", GetParam().stored);
    InventoryManager* inventory = InventoryManager::Instance();
    inventory->AddInventoryItem(InventoryItem(InventoryItemType::Coin, kCoinMax));
    EXPECT_EQ(inventory->GetInventoryItem(InventoryItemType::Coin), GetParam().loaded);
    Tick();  // the manager's own load at its start
    EXPECT_EQ(inventory->GetInventoryItem(InventoryItemType::Coin), GetParam().loaded);
}

// The three rows cover both ends of the clamp: 250 is kept, 250000 comes back as 100000, and -5
// comes back as 0.
INSTANTIATE_TEST_SUITE_P(Values, InventoryStoredValues,
                         ::testing::Values(StoredCase{"within", engine::PrefsValue(250), 250},
                                           StoredCase{"above_limit", engine::PrefsValue(250000),
                                                      kCoinMax},
                                           StoredCase{"negative", engine::PrefsValue(-5), 0}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(InventoryManagerTest, AStoredValueThatIsNoIntegerIsReported) {
    engine::Prefs::SetString("Inventory_Coin", "lots");
    // Constructing the item is enough to trigger the load and its error report; no manager takes
    // part.
    InventoryItem item(InventoryItemType::Coin, kCoinMax);
    EXPECT_EQ(item.Value(), 0);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Inventory_Coin"));
    // The store's rule: the raw text aside, the default in its place.
    EXPECT_EQ(engine::Prefs::GetString("Inventory_Coin.corrupt"), "lots");
    // The fallback of -1 would come back if the key were absent, so reading 0 shows that the
    // default was really written under it.
    EXPECT_EQ(engine::Prefs::GetInt("Inventory_Coin", -1), 0);
}

// One operation on a coin item, with the amount, limit and notifications expected afterwards. The
// operation is a plain function pointer, so the lambdas in the table cannot capture anything.
struct ChangeCase {
    const char* label;
    int start;
    void (*change)(InventoryManager&);
    int value;
    int maxValue;
    std::vector<Change> notified;
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.label; }
};

class InventoryChanges : public InventoryManagerTest,
                         public ::testing::WithParamInterface<ChangeCase> {};

// Because the start value is set silently, the recorded list must equal the expected one exactly,
// which also catches surplus notifications.
TEST_P(InventoryChanges, StayWithinTheLimitAndNotifyOnlyRealChanges) {
    InventoryManager* inventory = StartWithCoins(GetParam().start);
    GetParam().change(*inventory);
    EXPECT_EQ(inventory->GetInventoryItem(InventoryItemType::Coin), GetParam().value);
    EXPECT_EQ(inventory->GetIntentoryItem(InventoryItemType::Coin).MaxValue, GetParam().maxValue);
    EXPECT_EQ(watcher.changes, GetParam().notified);
}

// At namespace scope so that the captureless lambdas below can use it.
constexpr auto Coin = InventoryItemType::Coin;

// An increase or decrease that leaves the value as it was is silent, but a fill reports even
// 100000 to 100000. The INT_MAX and INT_MIN rows guard the arithmetic: 5 + INT_MAX does not fit in
// an int, nor does the negation of INT_MIN, and both must end at the limit. A fill with -1 keeps
// the limit, whereas 500 replaces it and becomes the value.
INSTANTIATE_TEST_SUITE_P(
    Table, InventoryChanges,
    ::testing::Values(
        ChangeCase{"decrease_below_zero",
                   20,
                   [](InventoryManager& i) { i.DecreaseInventoryItem(Coin, 30); },
                   0,
                   kCoinMax,
                   {{Coin, 0, 20}}},
        ChangeCase{"increase_by_zero",
                   50,
                   [](InventoryManager& i) { i.IncreaseInventoryItem(Coin, 0); },
                   50,
                   kCoinMax,
                   {}},
        ChangeCase{"increase_at_the_limit",
                   kCoinMax,
                   [](InventoryManager& i) { i.IncreaseInventoryItem(Coin, 5); },
                   kCoinMax,
                   kCoinMax,
                   {}},
        ChangeCase{"decrease_at_zero",
                   0,
                   [](InventoryManager& i) { i.DecreaseInventoryItem(Coin, 5); },
                   0,
                   kCoinMax,
                   {}},
        ChangeCase{"increase_past_the_limit",
                   99990,
                   [](InventoryManager& i) { i.IncreaseInventoryItem(Coin, 50); },
                   kCoinMax,
                   kCoinMax,
                   {{Coin, kCoinMax, 99990}}},
        ChangeCase{"increase_by_int_max",
                   5,
                   [](InventoryManager& i) { i.IncreaseInventoryItem(Coin, INT_MAX); },
                   kCoinMax,
                   kCoinMax,
                   {{Coin, kCoinMax, 5}}},
        ChangeCase{"decrease_by_int_min",
                   5,
                   [](InventoryManager& i) { i.DecreaseInventoryItem(Coin, INT_MIN); },
                   kCoinMax,
                   kCoinMax,
                   {{Coin, kCoinMax, 5}}},
        ChangeCase{"negative_increase",
                   40,
                   [](InventoryManager& i) { i.IncreaseInventoryItem(Coin, -15); },
                   25,
                   kCoinMax,
                   {{Coin, 25, 40}}},
        ChangeCase{"fill_keeps_limit_and_always_notifies",
                   kCoinMax,
                   [](InventoryManager& i) { i.FullInventoryItem(Coin, -1); },
                   kCoinMax,
                   kCoinMax,
                   {{Coin, kCoinMax, kCoinMax}}},
        ChangeCase{"fill_with_a_new_limit",
                   20,
                   [](InventoryManager& i) { i.FullInventoryItem(Coin, 500); },
                   500,
                   500,
                   {{Coin, 500, 20}}}),
    [](const auto& info) { return std::string(info.param.label); });

// Holding exactly 100 satisfies a check for 100; after one coin is taken, 99 does not.
TEST_F(InventoryManagerTest, CheckComparesWithTheAmountInclusive) {
    InventoryManager* inventory = StartWithCoins(100);
    EXPECT_TRUE(inventory->CheckInventoryItem(Coin, 100));
    EXPECT_FALSE(inventory->CheckInventoryItem(Coin, 101));
    inventory->DecreaseInventoryItem(Coin, 1);
    EXPECT_FALSE(inventory->CheckInventoryItem(Coin, 100));
}

// No tick runs here, so the manager is not ready. The increase is accepted in memory, but SaveData
// neither creates the key nor flushes the store.
TEST_F(InventoryManagerTest, SaveDataBeforeReadyWritesNothing) {
    InventoryManager* inventory = InventoryManager::Instance();
    inventory->AddInventoryItem(InventoryItem(Coin, kCoinMax));
    inventory->IncreaseInventoryItem(Coin, 70);
    inventory->SaveData();
    EXPECT_FALSE(engine::Prefs::HasKey("Inventory_Coin"));
    EXPECT_EQ(prefs->SaveCount(), 0);
}

TEST_F(InventoryManagerTest, PauseAndQuitWriteEveryItemAndFlushOnce) {
    InventoryManager* inventory = StartWithCoins(10);
    inventory->AddInventoryItem(InventoryItem(InventoryItemType::Fuel, 5));
    // Called without a limit, the fill uses the item's own, so the amount becomes 5.
    inventory->FullInventoryItem(InventoryItemType::Fuel);
    // Posting only queues the event; the following Tick delivers it. Two items are written but the
    // flush count rises by one, so the flush belongs to the event and not to the item.
    engine().PostPause(true);
    Tick();
    EXPECT_EQ(engine::Prefs::Get("Inventory_Coin"), engine::PrefsValue(10));
    EXPECT_EQ(engine::Prefs::Get("Inventory_Fuel"), engine::PrefsValue(5));
    EXPECT_EQ(prefs->SaveCount(), 1);
    // Moves the amount from 10 to 11 so that the write on quit can be told apart from the one on
    // pause.
    inventory->IncreaseInventoryItem(Coin, 1);
    engine().PostQuit();
    Tick();
    EXPECT_EQ(engine::Prefs::Get("Inventory_Coin"), engine::PrefsValue(11));
    EXPECT_EQ(prefs->SaveCount(), 2);
}

// The refused item has a limit of 10, so a replacement or merge would show up as a changed limit
// or as an amount cut below 30.
TEST_F(InventoryManagerTest, ASecondItemOfAKindIsRefusedAndTheFirstStays) {
    InventoryManager* inventory = StartWithCoins(30);
    EXPECT_THROW(inventory->AddInventoryItem(InventoryItem(Coin, 10)), std::invalid_argument);
    EXPECT_EQ(inventory->GetInventoryItem(Coin), 30);
    EXPECT_EQ(inventory->GetIntentoryItem(Coin).MaxValue, kCoinMax);
}

// Only coins are registered, so each call with the other kind must throw, and it must do so before
// any subscriber is told.
TEST_F(InventoryManagerTest, AnUnregisteredKindFailsOnEveryOperation) {
    InventoryManager* inventory = StartWithCoins();
    constexpr auto Fuel = InventoryItemType::Fuel;
    EXPECT_THROW(inventory->GetInventoryItem(Fuel), std::out_of_range);
    EXPECT_THROW(inventory->GetIntentoryItem(Fuel), std::out_of_range);
    EXPECT_THROW(inventory->CheckInventoryItem(Fuel, 1), std::out_of_range);
    EXPECT_THROW(inventory->IncreaseInventoryItem(Fuel, 1), std::out_of_range);
    EXPECT_THROW(inventory->DecreaseInventoryItem(Fuel, 1), std::out_of_range);
    EXPECT_THROW(inventory->FullInventoryItem(Fuel), std::out_of_range);
    EXPECT_TRUE(watcher.changes.empty());
}

TEST_F(InventoryManagerTest, SubscribersAreToldInTheOrderAddedUntilRemoved) {
    InventoryManager* inventory = StartWithCoins();
    inventory->RemoveDelegate(&watcher);
    std::vector<std::string> order;
    Watcher first("first", &order);
    Watcher second("second", &order);
    NotAnInventorySubscriber stranger;
    inventory->AddDelegate(&first);
    // The null and the stranger are added between the two real subscribers, so the order check
    // also proves that neither disturbs the list or keeps the second from being added.
    inventory->AddDelegate(nullptr);
    inventory->AddDelegate(&stranger);
    inventory->AddDelegate(&second);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "IInventorySubscriber"));
    inventory->IncreaseInventoryItem(Coin, 5);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    inventory->RemoveDelegate(&first);
    inventory->RemoveDelegate(nullptr);
    // The amount goes from 5 to 10. The order list still holds the two names of the first round,
    // so only one more "second" is appended.
    inventory->IncreaseInventoryItem(Coin, 5);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "second"}));
    EXPECT_EQ(second.changes.back(), (Change{Coin, 10, 5}));
}

// Uses the item without a manager or the fixture, hence the local harness, which must be alive
// before the first item is constructed.
TEST(InventoryItem, KeyValueAndClamping) {
    tumblix::test::EngineHarness harness;  // its engine holds the store the item saves into
    InventoryItem fuel(InventoryItemType::Fuel, 3);
    EXPECT_EQ(fuel.PrefKey, "Inventory_Fuel");
    EXPECT_EQ(InventoryItem(InventoryItemType::Coin, 1).PrefKey, "Inventory_Coin");
    // The limit is 3, so 0 plus 10 gives 3; one less gives 2, and setting -4 gives 0.
    fuel.IncreaseValue(10);
    EXPECT_EQ(fuel.Value(), 3);
    fuel.DecreaseValue(1);
    EXPECT_EQ(fuel.Value(), 2);
    fuel.SetValue(-4);
    EXPECT_EQ(fuel.Value(), 0);
    fuel.FullInventoryItem();
    EXPECT_EQ(fuel.Value(), 3);
    fuel.Save(true);
    EXPECT_EQ(engine::Prefs::Get("Inventory_Fuel"), engine::PrefsValue(3));
    // This 1 is never saved, so Load must discard it and bring back the stored 3.
    fuel.SetValue(1);
    fuel.Load();
    EXPECT_EQ(fuel.Value(), 3);
}

}  // namespace
