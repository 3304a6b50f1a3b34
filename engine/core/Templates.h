#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;

/// Thrown by Templates::Instantiate for a path with no template; the message names the path.
class MissingTemplateError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Templates of the current engine ("Prefabs/PopUps/Settings"): a path maps to a builder that
/// fills a fresh root object. Instantiate runs the builder inside a build scope, so the
/// components' OnCreate runs after the builder has set them up.
class Templates {
  public:
    using Builder = std::function<void(SceneObject& root)>;
    /// Registers (or replaces, with a warning) the builder under `path`.
    static void Register(std::string path, Builder builder);
    /// True when a template is registered under `path`.
    static bool Exists(std::string_view path);
    /// Builds a copy under `parent` (nullptr: a new root), named after the path's last part,
    /// and returns its root. A missing path throws MissingTemplateError ("Template not found:
    /// <path>"), which a hook or routine boundary logs; nothing is created then.
    static SceneObject* Instantiate(std::string_view path, SceneObject* parent = nullptr);
    /// The builder under `path`, or nullptr.
    static const Builder* Find(std::string_view path);
};

}  // namespace engine
