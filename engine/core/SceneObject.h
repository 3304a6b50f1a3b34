#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RectData.h"
#include "engine/core/detail/Lifetime.h"

namespace engine {

namespace detail {
class World;
/// Tells Component() which object it is being built for (set by AddComponent).
struct ComponentConstruction {
    explicit ComponentConstruction(SceneObject* owner);
    ~ComponentConstruction();
    ComponentConstruction(const ComponentConstruction&) = delete;
    ComponentConstruction& operator=(const ComponentConstruction&) = delete;

  private:
    SceneObject* previous_;
};
}  // namespace detail

/// A node of the scene: name, tag, layer, active switch, parent and ordered children (child
/// order is draw order, later siblings on top), a 2D-style transform (local position, scale,
/// Euler angles in degrees; world values derived through the parents with scale and z
/// rotation), an optional UI rectangle and its components. Made by `Engine::CreateObject`
/// (or `engine::CreateObject`); owned by its parent, or by the engine when it is a root.
/// A pointer stays valid until the object is destroyed; keep a Ref<SceneObject> when it may
/// not be. Main thread only.
class SceneObject {
  public:
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    /// Name (any text; not unique).
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// Tag; default "Untagged".
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    /// True when the tag is exactly `tag`.
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Layer number; default 0.
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    /// Switches the object on or off. Components under it that become active get OnCreate
    /// (first time) and OnEnable; those that stop being active get OnDisable, and their
    /// routines end.
    void SetActive(bool active);
    /// The object's own switch.
    bool activeSelf() const { return activeSelf_; }
    /// True when this object and all its parents are switched on.
    bool activeInHierarchy() const { return activeInHierarchy_; }

    /// The parent, or nullptr for a root.
    SceneObject* parent() const { return parent_; }
    /// Moves the object under `parent` (nullptr: make it a root), as the last child. With
    /// `worldPositionStays` the world position, z rotation and scale are kept by changing the
    /// local ones; otherwise the local values are kept. Refuses (logs) a parent inside its own
    /// subtree.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    /// Number of children.
    std::size_t childCount() const { return children_.size(); }
    /// Child at `index` in draw order, or nullptr when out of range.
    SceneObject* GetChild(std::size_t index) const;
    /// The children in draw order (a copy: safe to iterate while changing the tree).
    std::vector<SceneObject*> children() const;
    /// Position among the siblings (roots: among the roots), 0 first.
    int GetSiblingIndex() const;
    /// Moves the object to `index` among its siblings (clamped to the valid range).
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    /// The descendant at a '/'-separated path of child names ("Panel/Button"), inactive ones
    /// included; nullptr when none.
    SceneObject* FindChild(std::string_view path) const;
    /// The topmost ancestor (itself for a root).
    SceneObject* root();
    /// True when `other` is this object or one of its ancestors.
    bool IsChildOf(const SceneObject* other) const;

    /// Local position in the parent's space (world units for roots).
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    /// Local scale; default (1, 1, 1).
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    /// Local rotation as Euler angles in degrees; only z takes part in world positions.
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) { localEuler_ = e; }
    /// World position.
    Vec3 position() const;
    /// Sets the local position so that the world position becomes `world`.
    void SetPosition(Vec3 world);
    /// World rotation: the sum of the Euler angles up the chain, degrees.
    Vec3 eulerAngles() const;
    /// Sets the local rotation so that the world rotation becomes `world`.
    void SetEulerAngles(Vec3 world);
    /// World scale: the product of the scales up the chain.
    Vec3 lossyScale() const;
    /// A point in this object's local space, in world space.
    Vec3 TransformPoint(Vec3 local) const;
    /// A world point in this object's local space (0 on an axis of zero scale).
    Vec3 InverseTransformPoint(Vec3 world) const;

    /// The UI rectangle, or nullptr when the object has none.
    RectData* rect() { return rect_.get(); }
    const RectData* rect() const { return rect_.get(); }
    /// The UI rectangle, created with its defaults when missing.
    RectData& EnsureRect();

    /// Creates a component of class T on this object and returns it (owned by the object).
    /// On an active object its OnCreate and OnEnable run before this returns, except inside
    /// a build (scene or template builder, Engine::BuildScope), where they run when the build
    /// ends.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    /// The first component of class T (or derived), or nullptr.
    template <class T>
    T* GetComponent() const;
    /// Every component of class T, in order.
    template <class T>
    std::vector<T*> GetComponents() const;
    /// The first T on this object or the nearest ancestor; inactive objects skipped unless
    /// `includeInactive`.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    /// The first T on this object or below (depth first, draw order).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    /// Every T on this object and below (depth first, draw order).
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// Number of components.
    std::size_t componentCount() const { return components_.size(); }
    /// Component at `index`, or nullptr.
    Component* GetComponentAt(std::size_t index) const;

    /// True when this object survives scene loads (marked itself, or its root is).
    bool persistent() const;
    /// True once Destroy was called on it or a parent (it goes at the end of the frame).
    bool destroyPending() const { return destroyQueued_ || destroying_; }
    /// The engine this object lives in.
    Engine* engine() const { return engine_; }
    /// Serial number, unique per engine, in creation order.
    std::uint64_t id() const { return id_; }
    /// Weak-reference support (Ref<T>).
    const detail::Lifetime& lifetime() const { return lifetime_; }

  private:
    friend class Engine;
    friend class detail::World;
    SceneObject(Engine& engine, std::string name, std::uint64_t id);
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    detail::Lifetime lifetime_;
    Engine* engine_;
    std::uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroying_ = false;
    bool destroyQueued_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{};
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    Vec3 localEuler_{};
    std::unique_ptr<RectData> rect_;
};

// ---- templates ----

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component class");
    std::unique_ptr<T> made;
    {
        detail::ComponentConstruction construction(this);
        made = std::make_unique<T>(std::forward<Args>(args)...);
    }
    T* raw = made.get();
    Attach(std::move(made));
    return raw;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!includeInactive && !o->activeInHierarchy_) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive,
                                    bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (const auto& child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return object_ ? object_->GetComponent<T>() : nullptr;
}

template <class T>
std::vector<T*> Component::GetComponents() const {
    return object_ ? object_->GetComponents<T>() : std::vector<T*>{};
}

template <class T>
T* Component::GetComponentInParent() const {
    return object_ ? object_->GetComponentInParent<T>() : nullptr;
}

}  // namespace engine
