/*
 * Stores template builders on the current engine and runs them to fill new objects. Instantiate
 * looks the builder up through Find, creates the root, then lets the builder work on it.
 */
#include "engine/core/Templates.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void Templates::Register(std::string path, Builder builder) {
    Engine* e = Engine::Current();
    if (!e) {
        Log::Error("Templates :: Register :: no engine is running (template '" + path + "')");
        return;
    }
    auto [it, added] = e->templates_.insert_or_assign(std::move(path), std::move(builder));
    // The name is read from the map because path has been moved from.
    if (!added) Log::Warning("Templates :: Register :: replaced the template '" + it->first + "'");
}

bool Templates::Exists(std::string_view path) {
    return Find(path) != nullptr;
}

// The result points at the stored builder itself, and registering the same path again assigns over
// it.
const Templates::Builder* Templates::Find(std::string_view path) {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    auto it = e->templates_.find(path);
    return it == e->templates_.end() ? nullptr : &it->second;
}

SceneObject* Templates::Instantiate(std::string_view path, SceneObject* parent) {
    Engine* e = Engine::Current();
    const Builder* found = Find(path);
    if (!e || !found) throw MissingTemplateError("Template not found: " + std::string(path));
    Builder builder = *found;  // a copy: the builder may register templates
    // Without a slash, npos + 1 wraps to 0 and the whole path becomes the name;
    // "Prefabs/PopUps/Settings" gives "Settings".
    std::string_view name = path.substr(path.find_last_of('/') + 1);
    Engine::BuildScope build(*e);
    SceneObject* root = e->CreateObject(std::string(name), parent);
    // Tells the handler below whether the builder already destroyed the root before throwing.
    Ref<SceneObject> alive(root);
    try {
        if (builder) builder(*root);
    } catch (...) {
        // A half-built copy is not left behind.
        if (alive) e->DestroyImmediate(root);
        throw;
    }
    return root;
}

}  // namespace engine
