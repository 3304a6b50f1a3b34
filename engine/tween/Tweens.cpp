/*
 * Turns a request such as moving an object or fading an image into a tween core and hands that
 * core to the current TweenManager. The helpers check the target, look up the manager, build a
 * ValueTween or PathTween around a getter and a setter, and register it with a key and an alive
 * test. Kill, Pause, Play and IsTweening later find tweens through that same key, so the address
 * stored at creation must equal the address used in the query. The list of tweens, the settings
 * and the random state belong to the manager.
 */
#include "engine/tween/Tweens.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/Oscillation.h"
#include "engine/tween/detail/TweenCore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using detail::PathTween;
using detail::TweenValue;
using detail::ValueTween;

// Bit i selects component i of a TweenValue, so kXYZ is 1 + 2 + 4. ValueTween writes the
// components outside the mask back as it has just read them.
constexpr unsigned kX = 1u, kY = 2u, kZ = 4u, kXYZ = 7u, kAll = 15u;

// The fourth component is padding here: the masks used with vectors leave out bit 8.
TweenValue FromVec3(Vec3 v) {
    return {v.x, v.y, v.z, 0.0f};
}
Vec3 ToVec3(const TweenValue& v) {
    return {v[0], v[1], v[2]};
}
TweenValue FromColor(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
Color ToColor(const TweenValue& v) {
    return {v[0], v[1], v[2], v[3]};
}

// Callers that get null return an empty handle. The query methods further down ask
// `TweenManager::Current` directly instead, so they give no warning when no engine is running.
TweenManager* Manager(const char* what) {
    TweenManager* m = TweenManager::Current();
    if (!m) Log::Warning(std::string("Tweens :: ") + what + " :: no engine is running");
    return m;
}

bool Check(const void* target, const char* what) {
    if (target) return true;
    Log::Warning(std::string("Tweens :: ") + what + " :: the target is null; no tween made");
    return false;
}

// The getters and setters capture the raw pointer, so they may run only while this test returns
// true. An object already marked for destruction counts as dead even though its pointer still
// resolves.
std::function<bool()> AliveObject(SceneObject* o) {
    Ref<SceneObject> ref(o);
    return [ref] { return ref.get() != nullptr && !ref->destroyPending(); };
}

// A component also dies with its object: it counts as dead once that object is waiting for
// destruction. A component without an object is judged by its own reference alone.
std::function<bool()> AliveComponent(Component* c) {
    Ref<Component> ref(c);
    return [ref] {
        Component* p = ref.get();
        return p != nullptr && !(p->gameObject() && p->gameObject()->destroyPending());
    };
}

// The key and the alive test are set before `Add`, so the manager never holds a core that lacks
// them. `Add` gets the core without a move because the returned handle still needs its own
// reference.
Tween Register(TweenManager& m, std::shared_ptr<detail::TweenCore> core, const void* key,
               std::function<bool()> alive) {
    core->targetKey = key;
    core->alive = std::move(alive);
    m.Add(core);
    return Tween(std::move(core));
}

// The property of a scene object that a tween reads and writes; `Get` and `Set` must be given the
// same one.
enum class Channel { World, Local, Scale, Euler };

ValueTween::Getter Get(SceneObject* o, Channel c) {
    switch (c) {
        case Channel::World:
            return [o] { return FromVec3(o->position()); };
        case Channel::Local:
            return [o] { return FromVec3(o->localPosition()); };
        case Channel::Scale:
            return [o] { return FromVec3(o->localScale()); };
        case Channel::Euler:
            return [o] { return FromVec3(o->localEulerAngles()); };
    }
    // Reached only with a value outside the enum; the empty function would throw if it were
    // called.
    return {};
}

ValueTween::Setter Set(SceneObject* o, Channel c) {
    switch (c) {
        case Channel::World:
            return [o](const TweenValue& v) { o->SetPosition(ToVec3(v)); };
        case Channel::Local:
            return [o](const TweenValue& v) { o->SetLocalPosition(ToVec3(v)); };
        case Channel::Scale:
            return [o](const TweenValue& v) { o->SetLocalScale(ToVec3(v)); };
        case Channel::Euler:
            return [o](const TweenValue& v) { o->SetLocalEulerAngles(ToVec3(v)); };
    }
    return {};
}

// Axes outside `mask` may hold anything in `to`. MoveX to 5 passes {5, 0, 0} with mask 1: the
// zeros are never used, and y and z are read again at each step, so another tween can drive them
// meanwhile.
Tween ObjectTween(SceneObject* o, Channel c, Vec3 to, float duration, unsigned mask, bool snapping,
                  const char* what) {
    if (!Check(o, what)) return {};
    TweenManager* m = Manager(what);
    if (!m) return {};
    auto core =
        std::make_shared<ValueTween>(Get(o, c), Set(o, c), FromVec3(to), duration, mask, snapping);
    return Register(*m, std::move(core), o, AliveObject(o));
}

// Does not check `o` for null, so callers must run `Check` first. The offsets are relative to the
// value read when the tween starts, and the path writes all components, which overrides other
// tweens on the same property.
Tween ObjectPath(SceneObject* o, Channel c, std::vector<TweenValue> offsets, float duration,
                 bool snapping, const char* what) {
    TweenManager* m = Manager(what);
    if (!m) return {};
    auto core =
        std::make_shared<PathTween>(Get(o, c), Set(o, c), std::move(offsets), duration, snapping);
    return Register(*m, std::move(core), o, AliveObject(o));
}

Tween GraphicTween(Graphic* g, TweenValue to, unsigned mask, float duration, const char* what) {
    if (!Check(g, what)) return {};
    TweenManager* m = Manager(what);
    if (!m) return {};
    auto core = std::make_shared<ValueTween>([g] { return FromColor(g->color()); },
                                             [g](const TweenValue& v) { g->SetColor(ToColor(v)); },
                                             to, duration, mask, false);
    // Keys are compared as untyped addresses, so the pointer is converted to the Component base
    // first. That is the type `Kill(const Component*)` searches with; a Graphic address need not
    // be equal to it.
    return Register(*m, std::move(core), static_cast<const Component*>(g), AliveComponent(g));
}

}  // namespace

// The settings live in the manager, so a call made before the engine runs only logs a warning and
// keeps nothing.
void Tweens::Init(const TweenSettings& settings) {
    if (TweenManager* m = Manager("Init")) m->settings = settings;
}

// Returns a reference into the manager, which must not be used after the manager is gone. The
// static defaults give a valid reference when there is none.
const TweenSettings& Tweens::Settings() {
    static const TweenSettings defaults;
    TweenManager* m = TweenManager::Current();
    return m ? m->settings : defaults;
}

Tween Tweens::Move(SceneObject* t, Vec3 to, float d, bool snap) {
    return ObjectTween(t, Channel::World, to, d, kXYZ, snap, "Move");
}
Tween Tweens::MoveX(SceneObject* t, float to, float d, bool snap) {
    return ObjectTween(t, Channel::World, {to, 0, 0}, d, kX, snap, "MoveX");
}
Tween Tweens::MoveY(SceneObject* t, float to, float d, bool snap) {
    return ObjectTween(t, Channel::World, {0, to, 0}, d, kY, snap, "MoveY");
}
Tween Tweens::MoveZ(SceneObject* t, float to, float d, bool snap) {
    return ObjectTween(t, Channel::World, {0, 0, to}, d, kZ, snap, "MoveZ");
}
Tween Tweens::LocalMove(SceneObject* t, Vec3 to, float d, bool snap) {
    return ObjectTween(t, Channel::Local, to, d, kXYZ, snap, "LocalMove");
}
Tween Tweens::LocalMoveX(SceneObject* t, float to, float d, bool snap) {
    return ObjectTween(t, Channel::Local, {to, 0, 0}, d, kX, snap, "LocalMoveX");
}
Tween Tweens::LocalMoveY(SceneObject* t, float to, float d, bool snap) {
    return ObjectTween(t, Channel::Local, {0, to, 0}, d, kY, snap, "LocalMoveY");
}
Tween Tweens::LocalMoveZ(SceneObject* t, float to, float d, bool snap) {
    return ObjectTween(t, Channel::Local, {0, 0, to}, d, kZ, snap, "LocalMoveZ");
}
Tween Tweens::Scale(SceneObject* t, Vec3 to, float d) {
    return ObjectTween(t, Channel::Scale, to, d, kXYZ, false, "Scale");
}
Tween Tweens::Scale(SceneObject* t, float to, float d) {
    return ObjectTween(t, Channel::Scale, {to, to, to}, d, kXYZ, false, "Scale");
}
// The angles are interpolated as plain numbers: from 350 to 10 the turn goes back through 180 at
// the halfway point, not 20 degrees forward.
Tween Tweens::Rotate(SceneObject* t, Vec3 to, float d) {
    return ObjectTween(t, Channel::Euler, to, d, kXYZ, false, "Rotate");
}

// The target is checked before the offsets are built. A punch of 0.5 s with vibrato 10 has 5
// swings, so the path gets 7 keyframes including the zero at each end.
Tween Tweens::PunchPosition(SceneObject* t, Vec3 punch, float d, int vibrato, float elasticity) {
    if (!Check(t, "PunchPosition")) return {};
    return ObjectPath(t, Channel::Local,
                      detail::PunchOffsets(FromVec3(punch), d, vibrato, elasticity), d, false,
                      "PunchPosition");
}

// The offsets are added to the starting scale: a punch of 0.2 on an axis at scale 1 first swings
// towards 1.2.
Tween Tweens::PunchScale(SceneObject* t, Vec3 punch, float d, int vibrato, float elasticity) {
    if (!Check(t, "PunchScale")) return {};
    return ObjectPath(t, Channel::Scale,
                      detail::PunchOffsets(FromVec3(punch), d, vibrato, elasticity), d, false,
                      "PunchScale");
}

// Strength 0 on z gives a zero offset there, so z is held at its starting value during the shake.
Tween Tweens::ShakePosition(SceneObject* t, float d, float strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    return ShakePosition(t, d, Vec3{strength, strength, 0.0f}, vibrato, randomness, snapping,
                         fadeOut);
}

// The manager is needed here, before `ObjectPath` looks it up again, because the jolts draw from
// its random state. All draws happen now, so the shape of the shake is fixed when the tween is
// made.
Tween Tweens::ShakePosition(SceneObject* t, float d, Vec3 strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    if (!Check(t, "ShakePosition")) return {};
    TweenManager* m = Manager("ShakePosition");
    if (!m) return {};
    return ObjectPath(
        t, Channel::Local,
        detail::ShakeOffsets(FromVec3(strength), d, vibrato, randomness, fadeOut, m->random), d,
        snapping, "ShakePosition");
}

// Unlike the position shake with a single strength, this one moves z too, with a random sign for
// each jolt.
Tween Tweens::ShakeScale(SceneObject* t, float d, float strength, int vibrato, float randomness,
                         bool fadeOut) {
    if (!Check(t, "ShakeScale")) return {};
    TweenManager* m = Manager("ShakeScale");
    if (!m) return {};
    return ObjectPath(t, Channel::Scale,
                      detail::ShakeOffsets(FromVec3({strength, strength, strength}), d, vibrato,
                                           randomness, fadeOut, m->random),
                      d, false, "ShakeScale");
}

// Mask 8 is the fourth component, alpha. The zeros for red, green and blue are ignored, so the
// current colour is kept while it fades.
Tween Tweens::Fade(Image* t, float to, float d) {
    return GraphicTween(t, {0, 0, 0, to}, 8u, d, "Fade");
}
Tween Tweens::Fade(Text* t, float to, float d) {
    return GraphicTween(t, {0, 0, 0, to}, 8u, d, "Fade");
}
Tween Tweens::ColorTo(Image* t, Color to, float d) {
    return GraphicTween(t, FromColor(to), kAll, d, "ColorTo");
}
Tween Tweens::ColorTo(Text* t, Color to, float d) {
    return GraphicTween(t, FromColor(to), kAll, d, "ColorTo");
}

// A single float travels in component 0, hence the mask kX; the other three components are unused.
Tween Tweens::FillAmount(Image* t, float to, float d) {
    if (!Check(t, "FillAmount")) return {};
    TweenManager* m = Manager("FillAmount");
    if (!m) return {};
    auto core = std::make_shared<ValueTween>(
        [t] {
            return TweenValue{t->fillAmount(), 0, 0, 0};
        },
        [t](const TweenValue& v) { t->SetFillAmount(v[0]); }, TweenValue{to, 0, 0, 0}, d, kX,
        false);
    return Register(*m, std::move(core), static_cast<const Component*>(t), AliveComponent(t));
}

// `get` runs at the start and again before every write, though only the starting value affects the
// result, so both functions must stay callable for the tween's whole life. Without a target there
// is no alive test: whatever they capture must outlive the tween, or the tween must be killed
// first.
Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float to, float d,
                 SceneObject* target) {
    if (!get || !set) {
        Log::Warning("Tweens :: To :: a getter and a setter are needed; no tween made");
        return {};
    }
    TweenManager* m = Manager("To");
    if (!m) return {};
    auto core = std::make_shared<ValueTween>(
        [get = std::move(get)] {
            return TweenValue{get(), 0, 0, 0};
        },
        [set = std::move(set)](const TweenValue& v) { set(v[0]); }, TweenValue{to, 0, 0, 0}, d, kX,
        false);
    return Register(*m, std::move(core), target, target ? AliveObject(target) : nullptr);
}

// The sequence gets no key and no alive test of its own; SequenceCore answers both questions
// through its steps.
Sequence Tweens::NewSequence() {
    TweenManager* m = Manager("NewSequence");
    if (!m) return {};
    auto core = std::make_shared<detail::SequenceCore>();
    m->Add(core);
    return Sequence(std::move(core));
}

// A sequence acts on a target as soon as one of its steps does, so a single matching step kills
// the whole sequence. Null is refused because `To` tweens without a target carry a null key.
int Tweens::Kill(const SceneObject* target, bool complete) {
    TweenManager* m = TweenManager::Current();
    if (!m || !target) return 0;
    return m->KillIf([target](const detail::TweenCore& t) { return t.ActsOn(target); }, complete);
}

int Tweens::Kill(const Component* target, bool complete) {
    TweenManager* m = TweenManager::Current();
    if (!m || !target) return 0;
    return m->KillIf([target](const detail::TweenCore& t) { return t.ActsOn(target); }, complete);
}

int Tweens::KillAll(bool complete) {
    TweenManager* m = TweenManager::Current();
    if (!m) return 0;
    return m->KillIf([](const detail::TweenCore&) { return true; }, complete);
}

// The count covers every matching tween, including those that were paused already.
int Tweens::Pause(const SceneObject* target) {
    TweenManager* m = TweenManager::Current();
    if (!m || !target) return 0;
    int n = 0;
    m->ForEach([&](detail::TweenCore& t) {
        if (t.ActsOn(target)) {
            t.paused = true;
            ++n;
        }
    });
    return n;
}

// The counterpart of `Pause`: tweens that were already playing are counted as well.
int Tweens::Play(const SceneObject* target) {
    TweenManager* m = TweenManager::Current();
    if (!m || !target) return 0;
    int n = 0;
    m->ForEach([&](detail::TweenCore& t) {
        if (t.ActsOn(target)) {
            t.paused = false;
            ++n;
        }
    });
    return n;
}

bool Tweens::IsTweening(const SceneObject* target) {
    TweenManager* m = TweenManager::Current();
    if (!m || !target) return false;
    bool found = false;
    // Once a match is found, the short circuit skips the remaining `ActsOn` calls. Paused tweens
    // count as well.
    m->ForEach([&](const detail::TweenCore& t) { found = found || t.ActsOn(target); });
    return found;
}

int Tweens::ActiveCount() {
    TweenManager* m = TweenManager::Current();
    return m ? m->ActiveCount() : 0;
}

int Tweens::PlayingCount() {
    TweenManager* m = TweenManager::Current();
    return m ? m->PlayingCount() : 0;
}

}  // namespace engine
