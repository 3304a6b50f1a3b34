/*
 * Maps an inventory kind to the text used in keys and messages.
 */
#include "game/rewards/InventoryItemType.h"

namespace tumblix {

std::string InventoryItemTypeName(InventoryItemType type) {
    switch (type) {
        case InventoryItemType::Coin:
            return "Coin";
        case InventoryItemType::Fuel:
            return "Fuel";
    }
    // A value outside the enumeration becomes its number, so 7 gives "7".
    return std::to_string(static_cast<int>(type));
}

}  // namespace tumblix
