/*
 * Keeps scene builders on the current engine and swaps one scene for another. Load only records a
 * request on the engine, while LoadNow does the work: it destroys the roots that are not
 * persistent, runs the builder and then calls the listeners. The state lives in the engine, so
 * without a running one the calls change nothing and return false, 0 or an empty string.
 */
#include "engine/core/Scenes.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/detail/World.h"

namespace engine {
namespace {
Engine* Require(const char* what) {
    Engine* engine = Engine::Current();
    if (!engine) Log::Error(std::string("Scenes :: ") + what + " :: no engine is running");
    return engine;
}
}  // namespace

void Scenes::Register(std::string name, std::function<void()> builder) {
    // An empty builder is accepted: LoadNow skips the call, so such a scene loads without creating
    // objects.
    if (Engine* e = Require("Register")) e->sceneBuilders_[std::move(name)] = std::move(builder);
}

bool Scenes::Exists(std::string_view name) {
    Engine* e = Engine::Current();
    return e && e->sceneBuilders_.find(name) != e->sceneBuilders_.end();
}

bool Scenes::Load(std::string_view name) {
    Engine* e = Require("Load");
    if (!e) return false;
    if (!Exists(name)) {
        Log::Error("Scenes :: Load :: no scene is registered under the name '" + std::string(name) +
                   "'");
        return false;
    }
    e->pendingScene_ = std::string(name);
    e->sceneLoadPending_ = true;
    return true;
}

bool Scenes::LoadNow(std::string_view name) {
    Engine* e = Require("LoadNow");
    if (!e) return false;
    auto it = e->sceneBuilders_.find(name);
    if (it == e->sceneBuilders_.end()) {
        Log::Error("Scenes :: LoadNow :: no scene is registered under the name '" +
                   std::string(name) + "'");
        return false;
    }
    auto builder = it->second;  // a copy: the builder may register scenes
    // Every root that does not survive goes first, each subtree as a whole.
    for (SceneObject* root : e->Roots()) {
        Ref<SceneObject> alive(root);
        if (alive && !root->persistent()) e->world_->DestroyObjectNow(*root);
    }
    // Set before the builder runs, so ActiveName already gives the new name inside it; the name
    // stays even if the builder throws.
    e->activeScene_ = std::string(name);
    {
        Engine::BuildScope build(*e);
        try {
            if (builder) builder();
        } catch (...) {
            // A throwing builder does not undo the load: what it has made so far is not removed
            // here, the listeners still run and LoadNow returns true.
            Log::Exception(
                "Scenes", "Load",
                Log::Describe(std::current_exception()) + " (scene '" + std::string(name) + "')");
        }
    }
    // A copy, so a listener may add or remove listeners during the loop. One added now is first
    // called at the next load; one removed now is still called this time.
    auto listeners = e->sceneLoadedListeners_;
    for (auto& [id, fn] : listeners) {
        try {
            fn(e->activeScene_);
        } catch (...) {
            Log::Exception("Scenes", "loaded listener", Log::Describe(std::current_exception()));
        }
    }
    return true;
}

std::string Scenes::ActiveName() {
    Engine* e = Engine::Current();
    return e ? e->activeScene_ : std::string();
}

bool Scenes::LoadPending() {
    Engine* e = Engine::Current();
    return e && e->sceneLoadPending_;
}

int Scenes::AddLoadedListener(std::function<void(const std::string&)> listener) {
    Engine* e = Require("AddLoadedListener");
    if (!e) return 0;
    int id = e->nextHookId_++;
    e->sceneLoadedListeners_.emplace(id, std::move(listener));
    return id;
}

void Scenes::RemoveLoadedListener(int id) {
    if (Engine* e = Engine::Current()) e->sceneLoadedListeners_.erase(id);
}

}  // namespace engine
