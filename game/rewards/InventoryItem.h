#pragma once

#include <cstdint>
#include <string>

#include "game/rewards/InventoryItemType.h"
#include "game/util/VelmoraConstants.h"

namespace tumblix {

/// One countable holding: a value kept within 0 .. MaxValue, persisted as an integer under
/// "Inventory_" followed by the kind's name. Main thread only.
class InventoryItem {
  public:
    /// Prefix of the preferences key.
    static constexpr const char* kPrefKeyPrefix = VelmoraConstants::PLAYERPREFS_INVENTORY_PREFIX;

    /// An item of `type` with the limit `maxValue`; loads its stored value (0 when none).
    InventoryItem(InventoryItemType type, int maxValue);

    /// The kind; the item's key in the inventory.
    InventoryItemType Type;
    /// Preferences key: "Inventory_" + kind name ("Inventory_Coin").
    std::string PrefKey;
    /// Upper limit of the value; not persisted.
    int MaxValue;

    /// The current value.
    int Value() const { return val; }
    /// Stores `value` clamped to 0 .. MaxValue.
    void SetValue(std::int64_t value);

    /// Takes the stored value (clamped) when the store has an integer under PrefKey; otherwise
    /// leaves the value as it is.
    void Load();
    /// Writes the value under PrefKey; with `forceSave` also flushes the store.
    void Save(bool forceSave);
    /// Value + amount, clamped.
    void IncreaseValue(std::int64_t amount);
    /// Value - amount, clamped (never below 0).
    void DecreaseValue(std::int64_t amount);
    /// Value = MaxValue.
    void FullInventoryItem();

  private:
    int val = 0;
};

}  // namespace tumblix
