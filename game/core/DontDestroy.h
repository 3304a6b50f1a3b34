#pragma once

#include "engine/core/Component.h"

namespace tumblix {

/// Keeps its object (its root) alive across scene loads, from its creation on.
class DontDestroy : public engine::Component {
  protected:
    /// Marks the object to survive scene loads.
    void OnCreate() override;
};

}  // namespace tumblix
