#pragma once

#include <span>

namespace engine {
class SceneObject;
}

namespace tumblix {

/// One pop-up template: the path it is registered and instantiated under, and its builder.
struct PopUpTemplate {
    const char* path;
    void (*build)(engine::SceneObject& root);
};

/// The one list of the game's pop-up templates. A new pop-up is a row here (with its component
/// in game/, its builder on PopUpKit and its texts); registration and the layout test over
/// every window size take it from this list.
class PopUpTemplates {
  public:
    /// Every pop-up template, in registration order.
    static std::span<const PopUpTemplate> List();
    /// Registers every template of the list on the current engine.
    static void Register();
};

}  // namespace tumblix
