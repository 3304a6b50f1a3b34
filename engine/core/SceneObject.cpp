/*
 * Implements the scene tree's nodes: teardown, re-parenting, sibling order, path lookup, and the
 * conversion between local and world transforms. World values are not stored; each call derives
 * them by recursing through parent_, so they must be read before a node changes parent. Moves and
 * active-state changes go through the engine's World, and edits that can affect which camera is
 * found or their order clear the frame cache. A thread-local pointer carries the owning object
 * into a component while it is being constructed.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/detail/World.h"

namespace engine {
namespace detail {
namespace {
thread_local SceneObject* constructingOwner = nullptr;
}

// Clears the slot as it reads it, so one construction guard hands its owner out once; a second
// call gets nullptr.
SceneObject* TakeConstructingOwner() {
    return std::exchange(constructingOwner, nullptr);
}

// Keeps the earlier owner for the destructor to put back, so guards can nest when a component's
// constructor adds another component.
ComponentConstruction::ComponentConstruction(SceneObject* owner)
    : previous_(std::exchange(constructingOwner, owner)) {}

ComponentConstruction::~ComponentConstruction() {
    constructingOwner = previous_;
}

}  // namespace detail

namespace {

// Turns x and y counter-clockwise about z and passes z through: (1, 0) by 90 degrees gives (0, 1).
// Zero degrees returns the input exactly, without rounding.
Vec3 RotateZ(Vec3 v, float degrees) {
    if (degrees == 0.0f) return v;
    double rad = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    double c = std::cos(rad), s = std::sin(rad);
    return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c), v.z};
}

float SafeDivide(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}

}  // namespace

SceneObject::SceneObject(Engine& engine, std::string name, std::uint64_t id)
    : engine_(&engine), id_(id), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Components first: their destructors may still look at this object.
    while (!components_.empty()) {
        // Taken out of the list before it is destroyed, so a destructor that looks through this
        // object's components does not meet the one being destroyed. Components go last to first,
        // then children likewise.
        auto last = std::move(components_.back());
        components_.pop_back();
        last.reset();
    }
    while (!children_.empty()) {
        auto last = std::move(children_.back());
        children_.pop_back();
        last.reset();
    }
    if (engine_->world_) engine_->world_->ObjectReleased();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    engine_->world_->PropagateActive(*this);
}

void SceneObject::SetTag(std::string tag) {
    tag_ = std::move(tag);
    engine_->frameCache().Clear();  // the main camera is found by its tag
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf also matches the object itself, so this one test rejects both self-parenting and
    // cycles, which would make the recursive transforms endless.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("SceneObject :: SetParent :: '" + name_ +
                       "' cannot move under itself or its own child '" + parent->name() + "'",
                   name_);
        return;
    }
    if (parent && parent->engine_ != engine_) {
        Log::Error("SceneObject :: SetParent :: the parent belongs to another engine", name_);
        return;
    }
    // Read while parent_ is still the old parent, because these values are derived through it.
    Vec3 worldPos = position();
    Vec3 worldEuler = eulerAngles();
    Vec3 worldScale = lossyScale();
    SceneObject* old = parent_;
    auto& world = *engine_->world_;
    std::unique_ptr<SceneObject> owned = world.Detach(*this);
    if (!owned) return;
    world.Adopt(std::move(owned), parent);
    engine_->frameCache().Clear();  // the scene order of the cameras may have changed
    if (worldPositionStays) {
        SetEulerAngles(worldEuler);
        Vec3 parentScale = parent ? parent->lossyScale() : Vec3::One();
        // Divides out the new parent's scale: world scale 2 under a parent of 4 gives local 0.5.
        // On an axis where the parent's scale is 0 the local scale becomes 0.
        localScale_ = {SafeDivide(worldScale.x, parentScale.x),
                       SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)};
        SetPosition(worldPos);
    }
    world.PropagateActive(*this);
    // Comes last, once the transform and active state are settled for the new parent. `old` is
    // null if the object was a root.
    engine_->NotifyParentChanged(*this, old, worldPositionStays);
}

SceneObject* SceneObject::GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

std::vector<SceneObject*> SceneObject::children() const {
    std::vector<SceneObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

int SceneObject::GetSiblingIndex() const {
    const auto& siblings = engine_->world_->SiblingsOf(const_cast<SceneObject&>(*this));
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = engine_->world_->SiblingsOf(*this);
    int from = GetSiblingIndex();
    // The index counts positions in the finished list, with the object already removed: moving A
    // to 2 in A B C D gives B C A D. Clamping is what lets SetAsLastSibling pass a huge number.
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    auto owned = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(owned));
    engine_->frameCache().Clear();  // the scene order of the cameras may have changed
}

// Takes the first child matching each name and does not backtrack, so among same-named siblings
// only the first one's subtree is searched. Empty segments are skipped ("A//B" equals "A/B"), and
// a path with no names yields nullptr.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const SceneObject* next = nullptr;
        for (const auto& c : at->children_) {
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        }
        at = next;
    }
    return at == this ? nullptr : const_cast<SceneObject*>(at);
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

bool SceneObject::IsChildOf(const SceneObject* other) const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o == other) return true;
    return false;
}

// Scales, rotates, then offsets, and hands the result to the parent. With position (10, 0), scale
// 2 and z 90, local (1, 0) becomes (10, 2) in the parent's space.
Vec3 SceneObject::TransformPoint(Vec3 local) const {
    Vec3 p = localPosition_ + RotateZ(Vec3::Scale(localScale_, local), localEuler_.z);
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, outermost ancestor first: (10, 2) in the example there becomes
// (0, 2), then (2, 0), then (1, 0).
Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 d = RotateZ(p - localPosition_, -localEuler_.z);
    return {SafeDivide(d.x, localScale_.x), SafeDivide(d.y, localScale_.y),
            SafeDivide(d.z, localScale_.z)};
}

Vec3 SceneObject::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void SceneObject::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Vec3 SceneObject::eulerAngles() const {
    return parent_ ? parent_->eulerAngles() + localEuler_ : localEuler_;
}

// Angles are plain sums and are not wrapped: asking for 10 under a parent at 350 stores -340.
void SceneObject::SetEulerAngles(Vec3 world) {
    localEuler_ = parent_ ? world - parent_->eulerAngles() : world;
}

Vec3 SceneObject::lossyScale() const {
    return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

RectData& SceneObject::EnsureRect() {
    if (!rect_) rect_ = std::make_unique<RectData>();
    return *rect_;
}

Component* SceneObject::GetComponentAt(std::size_t index) const {
    return index < components_.size() ? components_[index].get() : nullptr;
}

// Only the root's flag is read, so a whole tree persists or goes together.
bool SceneObject::persistent() const {
    const SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->persistent_;
}

// The back pointers and the list entry are in place before the World is told, so hooks run from
// there can use the object and find the component. The reference stays valid after the move
// because only ownership changes hands.
void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    c.engine_ = engine_;
    components_.push_back(std::move(component));
    engine_->world_->ComponentAdded(c);
}

}  // namespace engine
