#include "engine/ui/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

// Every camera made in one engine, oldest first; released ones are dropped when next read.
struct CameraList {
    std::vector<Ref<Camera>> cameras;
};

// Position of an object in scene order: its sibling index and those of its ancestors, root
// first. Comparing two such paths orders objects as a depth-first walk visits them.
std::vector<int> ScenePath(const SceneObject* object) {
    std::vector<int> path;
    for (; object; object = object->parent()) path.push_back(object->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

// The main camera found from the list: the first tagged "MainCamera" in scene order, else the
// first at all.
Camera* FindMainCamera(Engine& engine) {
    CameraList* list = engine.Service<CameraList>();
    if (!list) return nullptr;
    std::erase_if(list->cameras, [](const Ref<Camera>& c) { return !c; });
    std::vector<Camera*> candidates;
    for (const Ref<Camera>& c : list->cameras)
        if (c->isActiveAndEnabled()) candidates.push_back(c);
    if (candidates.size() > 1) {
        // Cameras of one object keep their order on it (the list's order of making).
        std::stable_sort(candidates.begin(), candidates.end(), [](Camera* a, Camera* b) {
            return a->gameObject() != b->gameObject() &&
                   ScenePath(a->gameObject()) < ScenePath(b->gameObject());
        });
    }
    for (Camera* c : candidates)
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return candidates.empty() ? nullptr : candidates.front();
}

}  // namespace

Camera::Camera() {
    if (Engine* e = engine()) {
        e->GetOrAddService<CameraList>().cameras.emplace_back(this);
        e->frameCache().Clear();
    }
}

void Camera::OnEnable() {
    if (Engine* e = engine()) e->frameCache().Clear();
}

void Camera::OnDisable() {
    if (Engine* e = engine()) e->frameCache().Clear();
}

Camera* Camera::main() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    FrameCache::MainCamera& answer = engine->frameCache().mainCamera;
    if (!answer.known || (answer.found && !answer.camera)) {
        Camera* found = FindMainCamera(*engine);
        answer.known = true;
        answer.found = found != nullptr;
        answer.camera.Reset(found);
    }
    return static_cast<Camera*>(answer.camera.get());
}

Viewport Camera::MainViewport() {
    if (const Camera* c = main()) return c->viewport();
    Viewport v;
    v.windowWidth = static_cast<float>(Screen::width());
    v.windowHeight = static_cast<float>(Screen::height());
    return v;
}

Viewport Camera::viewport() const {
    Viewport v;
    v.windowWidth = static_cast<float>(Screen::width());
    v.windowHeight = static_cast<float>(Screen::height());
    v.cameraCenter = gameObject()->position().xy();
    return v;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return viewport().WorldToScreen(world);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return viewport().ScreenToWorld(screen);
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}

}  // namespace engine
