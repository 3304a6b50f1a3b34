#pragma once

#include "game/core/ISubscriber.h"
#include "game/rewards/InventoryItemType.h"

namespace tumblix {

/// Follows the inventory's changes.
class IInventorySubscriber : public ISubscriber {
  public:
    /// The item of `type` changed from `oldValue` to `value`.
    virtual void InventoryRefreshed(InventoryItemType type, int value, int oldValue) = 0;
};

}  // namespace tumblix
