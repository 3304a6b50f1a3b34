#pragma once

namespace engine {

/// Implemented by components of pooled objects. The code that takes an object from its pool
/// calls ResetInformation() itself when it wants a fresh state; the pool calls PrepareForPool()
/// on every IPoolable component of the object's root as the object is returned, before the
/// object is switched off.
class IPoolable {
  public:
    virtual ~IPoolable() = default;
    /// Brings the object to a fresh state after it was taken (called by the taker).
    virtual void ResetInformation() = 0;
    /// Gives back what the object holds before it goes idle (called by the pool).
    virtual void PrepareForPool() = 0;
};

}  // namespace engine
