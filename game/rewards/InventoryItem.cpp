#include "game/rewards/InventoryItem.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/StoredValues.h"

namespace tumblix {

InventoryItem::InventoryItem(InventoryItemType type, int maxValue)
    : Type(type), PrefKey(kPrefKeyPrefix + InventoryItemTypeName(type)), MaxValue(maxValue) {
    Load();
}

// Keeps the value within 0 and MaxValue: with a maximum of 99, 95 plus 10 gives 99 and 3 minus 5
// gives 0. A negative maximum counts as 0, because std::clamp needs its bounds in order.
void InventoryItem::SetValue(std::int64_t value) {
    // 64-bit on the way in, so an increase near the int limit cannot overflow before clamping.
    val = static_cast<int>(std::clamp<std::int64_t>(value, 0, std::max(MaxValue, 0)));
}

void InventoryItem::Load() {
    const std::optional<engine::PrefsValue> stored = engine::Prefs::Get(PrefKey);
    if (!stored) return;
    if (const int* number = std::get_if<int>(&*stored)) {
        SetValue(*number);
        return;
    }
    // The store's one rule: keep the raw text aside, start from the default, save.
    engine::RecoverUnreadable({.key = PrefKey,
                               .who = "InventoryItem",
                               .operation = "Load",
                               .why = "the value under \"" + PrefKey + "\" is not an integer"},
                              val);
}

void InventoryItem::Save(bool forceSave) {
    engine::Prefs::SetInt(PrefKey, val);
    if (forceSave) engine::Prefs::Save();
}

void InventoryItem::IncreaseValue(std::int64_t amount) {
    SetValue(static_cast<std::int64_t>(val) + amount);
}

void InventoryItem::DecreaseValue(std::int64_t amount) {
    SetValue(static_cast<std::int64_t>(val) - amount);
}

void InventoryItem::FullInventoryItem() {
    SetValue(MaxValue);
}

}  // namespace tumblix
