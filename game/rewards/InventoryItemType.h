#pragma once

#include <string>

namespace tumblix {

/// Kinds of countable holdings.
enum class InventoryItemType {
    Coin = 0,
    Fuel = 1,
};

/// The kind's name as written in the enumeration: "Coin", "Fuel".
std::string InventoryItemTypeName(InventoryItemType type);

}  // namespace tumblix
