/*
 * Holds the item map and routes value changes through the items, which do the clamping, and then
 * to the subscribers. Lookups go through Item, so an unregistered kind throws before anything
 * changes. Saving has two paths: SaveData writes and flushes by itself, while the writer
 * registered in OnCreate only writes and leaves the commit to its caller. Both do nothing until
 * OnStart has loaded the items and marked the manager ready.
 */
#include "game/rewards/InventoryManager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/ISubscriber.h"
#include "game/core/SaveImmediateWriters.h"

namespace tumblix {

void InventoryManager::OnCreate() {
    SingletonComponent<InventoryManager>::OnCreate();
    if (engine::Engine* owner = engine()) {
        owner->GetOrAddService<SaveImmediateWriters>().Set("InventoryManager", [] {
            // Captures nothing and looks the instance up on every run, so the writer does not hold
            // a pointer to a manager that is gone.
            if (InventoryManager::IsManagerActive()) InventoryManager::Instance()->WriteItems();
        });
    }
}

void InventoryManager::OnStart() {
    // Loading comes before the ready mark because that mark is what opens SaveData and WriteItems.
    LoadData();
    SetManagerReady();
}

void InventoryManager::AddInventoryItem(InventoryItem item) {
    const InventoryItemType type = item.Type;
    // Tested up front because emplace on an existing key would keep the first item and drop the
    // new one silently.
    if (inventoryItems.contains(type)) {
        throw std::invalid_argument("InventoryManager :: AddInventoryItem :: an item of type " +
                                    InventoryItemTypeName(type) + " is registered already");
    }
    inventoryItems.emplace(type, std::move(item));
}

const InventoryItem& InventoryManager::Item(InventoryItemType iType) const {
    auto it = inventoryItems.find(iType);
    if (it == inventoryItems.end()) {
        throw std::out_of_range("InventoryManager --> no inventory item of type " +
                                InventoryItemTypeName(iType));
    }
    return it->second;
}

InventoryItem& InventoryManager::GetIntentoryItem(InventoryItemType iType) {
    // Casting const away is valid here: this method is not const, so the item reached through
    // Item() is not a const object.
    return const_cast<InventoryItem&>(Item(iType));
}

int InventoryManager::GetInventoryItem(InventoryItemType iType) const {
    return Item(iType).Value();
}

bool InventoryManager::CheckInventoryItem(InventoryItemType iType, int amount) const {
    return Item(iType).Value() >= amount;
}

void InventoryManager::ChangeBy(InventoryItemType iType, std::int64_t amount) {
    InventoryItem& item = GetIntentoryItem(iType);
    const int oldValue = item.Value();
    item.IncreaseValue(amount);
    // Compares the clamped result, not the amount: at 95 with a limit of 100, adding 10 reports
    // 100 and 95, and adding 10 again reports nothing.
    if (item.Value() == oldValue) return;
    NotifyDelegates(iType, item.Value(), oldValue);
}

void InventoryManager::IncreaseInventoryItem(InventoryItemType iType, int amount) {
    ChangeBy(iType, amount);
}

void InventoryManager::DecreaseInventoryItem(InventoryItemType iType, int amount) {
    // Negated in 64 bits: -INT_MIN does not fit an int.
    ChangeBy(iType, -static_cast<std::int64_t>(amount));
}

void InventoryManager::FullInventoryItem(InventoryItemType iType, int maxValue) {
    InventoryItem& item = GetIntentoryItem(iType);
    // The new limit must be set before the fill, which copies MaxValue into the value. Lowering
    // the limit therefore lowers the value as well.
    if (maxValue != -1) item.MaxValue = maxValue;
    const int oldValue = item.Value();
    item.FullInventoryItem();
    NotifyDelegates(iType, item.Value(), oldValue);
}

void InventoryManager::NotifyDelegates(InventoryItemType iType, int value, int oldValue) {
    // A copy: a subscriber may add or remove subscribers while being told.
    const std::vector<IInventorySubscriber*> subscribers = inventoryRefreshed_;
    // Works on the copy, so a subscriber added during the round is first told of the next change,
    // and one removed during the round is still called in it and must stay alive until then.
    for (IInventorySubscriber* subscriber : subscribers) {
        subscriber->InventoryRefreshed(iType, value, oldValue);
    }
}

void InventoryManager::AddDelegate(ISubscriber* subscriber) {
    if (subscriber == nullptr) return;
    auto* inventorySubscriber = dynamic_cast<IInventorySubscriber*>(subscriber);
    if (inventorySubscriber == nullptr) {
        engine::Log::Error(
            "InventoryManager --> AddDelegate :: the subscriber does not implement "
            "IInventorySubscriber");
        return;
    }
    inventoryRefreshed_.push_back(inventorySubscriber);
}

void InventoryManager::RemoveDelegate(ISubscriber* subscriber) {
    auto* inventorySubscriber = dynamic_cast<IInventorySubscriber*>(subscriber);
    if (inventorySubscriber == nullptr) return;
    auto it =
        std::find(inventoryRefreshed_.rbegin(), inventoryRefreshed_.rend(), inventorySubscriber);
    // The search runs backwards, so the latest addition goes first when a subscriber was added
    // twice. A reverse iterator's base() lies one element past it, hence the next().
    if (it != inventoryRefreshed_.rend()) inventoryRefreshed_.erase(std::next(it).base());
}

void InventoryManager::LoadData() {
    // Subscribers are not told about values that change through loading.
    for (auto& [type, item] : inventoryItems) item.Load();
}

void InventoryManager::SaveData() {
    if (!isReady) return;
    WriteItems();
    engine::Prefs::Save();
}

void InventoryManager::WriteItems() {
    if (!isReady) return;
    // Passing false leaves out the flush per item; SaveData flushes once after the loop.
    for (auto& [type, item] : inventoryItems) item.Save(false);
}

}  // namespace tumblix
