/*
 * Moves coins in and out of the inventory's coin item. Earn and Spend test the request first, then
 * change the item, log, and save last, so the logged balance is the one after the change. No state
 * is kept here: the balance is read from the inventory each time.
 */
#include "game/rewards/CoinLedger.h"

#include <stdexcept>
#include <string>

#include "engine/automation/Trace.h"
#include "engine/core/Log.h"
#include "game/analytics/LogConstants.h"
#include "game/analytics/LogManager.h"
#include "game/core/DataManager.h"
#include "game/rewards/InventoryItemType.h"
#include "game/rewards/InventoryManager.h"

namespace tumblix {

namespace {

bool HasCoins() {
    if (!InventoryManager::IsManagerActive()) return false;
    return InventoryManager::Instance()->inventoryItems.count(InventoryItemType::Coin) > 0;
}

void Log(const char* event, int amount, std::string_view reason) {
    // Compared as text, since two const char* would compare by address. The trace gets a signed
    // change, the analytics event the plain amount: spending 10 gives -10 and 10.
    const int change =
        event == std::string_view(LogConstants::EVENT_COINS_SPENT) ? -amount : amount;
    engine::Trace::Append(
        "coins", {{"change", change}, {"reason", reason}, {"balance", CoinLedger::Balance()}});
    LogManager::LogCustom(event, LogParameters{{"amount", std::int64_t{amount}},
                                               {"reason", std::string(reason)},
                                               {"balance", std::int64_t{CoinLedger::Balance()}}});
}

bool Save() {
    const bool saved = DataManager::IsManagerActive() && DataManager::Instance()->SaveImmediate();
    if (!saved)
        engine::Log::Warning("CoinLedger :: save :: the coins stay in memory for the next save");
    return saved;
}

}  // namespace

int CoinLedger::WinPayout(std::int32_t stars) {
    return stars > 0 ? static_cast<int>(stars) : 0;
}

int CoinLedger::Balance() {
    if (!HasCoins()) return -1;
    return InventoryManager::Instance()->GetInventoryItem(InventoryItemType::Coin);
}

bool CoinLedger::Earn(int amount, std::string_view reason, bool save) {
    if (amount <= 0 || !HasCoins()) return false;
    InventoryManager::Instance()->IncreaseInventoryItem(InventoryItemType::Coin, amount);
    Log(LogConstants::EVENT_COINS_EARNED, amount, reason);
    // A false from Save() does not take the coins back; they stay in the item.
    return save ? Save() : true;
}

bool CoinLedger::Spend(int amount, std::string_view reason) {
    // Balance() is -1 without a coin item, less than any amount that passes the first test, so a
    // missing item is refused here too.
    if (amount <= 0 || Balance() < amount) return false;
    InventoryManager::Instance()->DecreaseInventoryItem(InventoryItemType::Coin, amount);
    Log(LogConstants::EVENT_COINS_SPENT, amount, reason);
    // The coins are taken by now, so a failed save still returns true.
    Save();
    return true;
}

}  // namespace tumblix
