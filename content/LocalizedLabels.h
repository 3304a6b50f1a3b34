#pragma once

#include <string>

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace tumblix {

class LocalizedUI;

/// Puts a LocalizedUI with a key on labels the scenes build, so their words come from the
/// translation tables.
class LocalizedLabels {
  public:
    /// Gives the label `text` the key; returns the component (null for a null label).
    static LocalizedUI* Localize(engine::Text* text, const std::string& key);
    /// Gives the label of `object`'s child at `path` (e.g. a button's "Caption") the key.
    static LocalizedUI* LocalizeChild(engine::SceneObject* object, const std::string& path,
                                      const std::string& key);
};

}  // namespace tumblix
