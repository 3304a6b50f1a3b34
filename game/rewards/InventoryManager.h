#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Routine.h"
#include "game/core/SingletonComponent.h"
#include "game/rewards/IInventorySubscriber.h"
#include "game/rewards/InventoryItem.h"
#include "game/rewards/InventoryItemType.h"

namespace tumblix {

class ISubscriber;

/// Owns the inventory items (at most one per kind), changes their values and tells subscribers
/// about every change. Values reach the preferences store on pause and quit, and with the records
/// at every DataManager::SaveImmediate(). Operations on a kind that is not registered throw
/// std::out_of_range. Main thread only.
class InventoryManager final : public SingletonComponent<InventoryManager> {
  public:
    /// The registered items by kind.
    std::map<InventoryItemType, InventoryItem> inventoryItems;

    /// Registers `item` under its kind. A second item of the same kind throws
    /// std::invalid_argument; the first stays registered.
    void AddInventoryItem(InventoryItem item);
    /// The registered item object of `iType` (valid while the manager lives).
    InventoryItem& GetIntentoryItem(InventoryItemType iType);
    /// The current value of `iType`.
    int GetInventoryItem(InventoryItemType iType) const;
    /// True when the value of `iType` is at least `amount`.
    bool CheckInventoryItem(InventoryItemType iType, int amount) const;
    /// Changes the value by `amount` (clamped) and notifies when it changed. Nothing is saved.
    void IncreaseInventoryItem(InventoryItemType iType, int amount);
    /// IncreaseInventoryItem with -amount.
    void DecreaseInventoryItem(InventoryItemType iType, int amount);
    /// Fills the item to its limit, first setting the limit to `maxValue` unless it is -1;
    /// always notifies.
    void FullInventoryItem(InventoryItemType iType, int maxValue = -1);

    /// Adds a subscriber that implements IInventorySubscriber (others are refused with an error
    /// line); null is ignored. Subscribers are called in the order added and must be removed
    /// before they are destroyed.
    void AddDelegate(ISubscriber* subscriber);
    /// Removes one earlier addition of `subscriber`; null is ignored.
    void RemoveDelegate(ISubscriber* subscriber);

    /// Loads every registered item from the store.
    void LoadData() override;
    /// Once ready, writes every item and flushes the store once.
    void SaveData() override;
    /// Once ready, writes every item into the store without committing (the data store's
    /// SaveImmediate() commits them with the records).
    void WriteItems();

    /// A wait that holds once the inventory exists and is ready.
    static engine::WaitUntil WaitForActivation() { return ActivationWait(); }

  protected:
    /// Stores the instance (the base's handler) and registers the items' writer with the data
    /// store's SaveImmediate(), which runs it while an inventory is stored.
    void OnCreate() override;
    /// Loads, then marks the manager ready.
    void OnStart() override;

  private:
    const InventoryItem& Item(InventoryItemType iType) const;
    void ChangeBy(InventoryItemType iType, std::int64_t amount);
    void NotifyDelegates(InventoryItemType iType, int value, int oldValue);

    std::vector<IInventorySubscriber*> inventoryRefreshed_;
};

}  // namespace tumblix
