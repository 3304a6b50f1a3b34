/*
 * Holds one inventory count and its preferences entry. The constructor loads the stored number,
 * and changes pass through the clamp in SetValue. A change is not stored until Save is called, and
 * Save flushes the preferences only when forced.
 */
#include "game/rewards/InventoryItem.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <variant>

#include "engine/core/FloatChars.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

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
        // A stored number is clamped as well, so one above the present maximum is cut down to it.
        SetValue(*number);
        return;
    }
    // The next save writes the item's value over it: keep what was there first.
    std::string raw;
    if (const auto* text = std::get_if<std::string>(&*stored)) {
        raw = *text;
    } else {
        char digits[32];
        // Int and string are ruled out by now; std::get would throw for another kind of value. A
        // failed conversion leaves the copy empty.
        const float number = std::get<float>(*stored);
        const char* end = engine::FloatChars::Shortest(digits, digits + sizeof digits, number);
        if (end) raw.assign(digits, static_cast<std::size_t>(end - digits));
    }
    const std::string copyKey = PrefKey + ".corrupt";
    engine::Prefs::SetString(copyKey, raw);
    engine::Log::Warning("InventoryItem :: Load :: the value under \"" + PrefKey +
                         "\" is not an integer; it is kept under \"" + copyKey +
                         "\" and the value stays " + std::to_string(val));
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
