#pragma once

namespace tumblix {

/// Something that subscribes to a manager's notifications and can cancel that again. The
/// level, inventory, achievement and localization subscriber interfaces extend it.
class ISubscriber {
  public:
    virtual ~ISubscriber() = default;
    /// Adds this subscriber to the notifications it follows.
    virtual void Subscribe() = 0;
    /// Removes it again.
    virtual void CancelSubscribe() = 0;
};

}  // namespace tumblix
