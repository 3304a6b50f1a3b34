/*
 * Makes short-lived floating texts (messages, signed hit points, coin values) in two parallel
 * ways: TweenHelper instantiates templates and later destroys them, while TweenPoolableHelper
 * takes objects from named pools and hands them back. Both follow the same path: choose a parent,
 * place the object, write its text, then enter it in the FloatingTextLists service of the current
 * engine. The pooled path ends with ResetInformation(), because a reused object has to start its
 * animation again. The two lists are the shared state: the DestroyAllTweens methods and Texts()
 * read them, and RemoveTweenFromList takes single objects off.
 */
#include "game/presentation/TweenHelper.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/pool/Pools.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizedUI.h"
#include "game/presentation/TweenComponents.h"
#include "game/presentation/Utilities.h"
#include "game/util/Constants.h"
#include "game/util/PrefabConstants.h"
#include "game/util/VelmoraPrefabConstants.h"

namespace tumblix {

namespace {

constexpr const char* kTweenMessagePrefab = VelmoraPrefabConstants::PREFAB_TWEEN_MESSAGE;
constexpr const char* kCoinPointPrefab = VelmoraPrefabConstants::PREFAB_TWEEN_COIN;
constexpr engine::Color kHitPointGreen{0.0f, 1.0f, 0.0f, 1.0f};

// Needs a current engine, since the pointer is used unchecked. The lists are created on first use
// and belong to that engine, so another engine starts with empty ones.
FloatingTextLists& Lists() {
    return engine::Engine::Current()->GetOrAddService<FloatingTextLists>();
}

// Besides the entry for `o`, drops entries whose object is already gone, so the list does not fill
// up with empty references. An `o` that is not listed does no harm; the comparison is by address
// only and never looks into the object.
void Forget(std::vector<engine::Ref<engine::SceneObject>>& list, const engine::SceneObject* o) {
    std::erase_if(list, [o](const engine::Ref<engine::SceneObject>& entry) {
        return !entry || entry.get() == o;
    });
}

// Returns a separate vector of the objects still alive. Callers can loop over it while entries are
// taken off the list itself, which would otherwise invalidate their iterators.
std::vector<engine::SceneObject*> Live(const std::vector<engine::Ref<engine::SceneObject>>& list) {
    std::vector<engine::SceneObject*> out;
    for (const auto& entry : list)
        if (entry) out.push_back(entry.get());
    return out;
}

// Both anchor corners get the same value, so the rect hangs on one point of its parent and does
// not stretch with it. The local position supplies z; the anchored position is set after it, so
// that x and y count from the anchor point.
void Anchor(engine::SceneObject* object, engine::Vec2 anchor, engine::Vec3 position) {
    engine::RectTransform rect(object);
    rect.SetAnchors(anchor, anchor);
    object->SetLocalPosition(position);
    rect.SetAnchoredPosition({position.x, position.y});
    object->SetLocalScale({1.0f, 1.0f, 1.0f});
}

void SetText(engine::SceneObject* object, const std::string& message) {
    // A template that carries a LocalizedUI reads the message as a translation key, so the
    // text follows the display language; any other shows the message as it stands.
    if (auto* localized = object->GetComponentInChildren<LocalizedUI>(true)) {
        // The empty vector means the translation is asked for without parameters. Returning here
        // keeps the raw key from being written over the translated text.
        localized->RefreshText(message, std::vector<std::string>{});
        return;
    }
    if (auto* text = object->GetComponentInChildren<engine::Text>(true)) text->SetText(message);
}

/// The screen point of a world position, measured from the screen centre in pixels.
engine::Vec3 FromScreenCentre(engine::Vec3 world) {
    // Without a main camera the world position is taken as if it were already a screen point.
    // Example on a 1920 x 1080 screen: the screen point (1200, 800) becomes (1200 - 960, 800 -
    // 540) = (240, 260). The depth is dropped, so z is 0. Callers use the result as a local
    // position, which counts from the origin of the parent.
    const engine::Camera* camera = engine::Camera::main();
    const engine::Vec3 screen = camera ? camera->WorldToScreenPoint(world) : world;
    return {screen.x - static_cast<float>(engine::Screen::width()) * 0.5f,
            screen.y - static_cast<float>(engine::Screen::height()) * 0.5f, 0.0f};
}

/// Sign text of a number: "+n" for n > 0, "n" otherwise.
std::string Signed(int n) {
    // std::to_string already writes the minus sign, so only the plus has to be added: 12 gives
    // "+12", -3 gives "-3" and 0 gives "0".
    std::string text = std::to_string(n);
    if (n > 0) text.insert(text.begin(), '+');
    return text;
}

// The canvas is looked up only when no parent was given. The result is still nullptr when there is
// no canvas either.
engine::SceneObject* Parent(engine::SceneObject* parent) {
    return parent ? parent : Utilities::DefaultCanvas();
}

}  // namespace

// An empty name selects the default message template, and the null parent passed on makes Parent()
// choose the first canvas.
TweenUI* TweenHelper::CreateTween(const std::string& message, engine::Vec2 anchor,
                                  std::string_view prefabName) {
    return CreateCustomTween(message, prefabName.empty() ? kTweenMessagePrefab : prefabName, anchor,
                             nullptr);
}

// Turns the flag into an anchor: true gives (0.5, 0.5), false gives (0.5, 0.8). An empty
// `prefabName` still ends at the default template, because the overload above handles it.
TweenUI* TweenHelper::CreateTween(const std::string& message, std::string_view prefabName,
                                  bool anchorCenter) {
    return CreateTween(message, anchorCenter ? kCenterAnchor : kUpperAnchor, prefabName);
}

// The other message methods of this class end here. The object is listed before its TweenUI is
// looked up, so a template without that component still shows its text and can be removed by
// DestroyAllTweens(), although the caller gets nullptr.
TweenUI* TweenHelper::CreateCustomTween(const std::string& message, std::string_view prefabName,
                                        engine::Vec2 anchor, engine::SceneObject* parent) {
    engine::SceneObject* object = engine::Templates::Instantiate(prefabName, Parent(parent));
    Anchor(object, anchor, {0.0f, 0.0f, 0.0f});
    SetText(object, message);
    Lists().templateTexts.emplace_back(object);
    return object->GetComponent<TweenUI>();
}

void TweenHelper::CreateHitPointTween(std::string_view prefabName, int damage,
                                      engine::Vec3 targetPos, engine::SceneObject* parent) {
    // Checked before anything is instantiated, so a hit of 0 leaves no object in the scene and no
    // entry in the list.
    if (damage == 0) return;
    engine::SceneObject* object = engine::Templates::Instantiate(prefabName, Parent(parent));
    object->SetLocalPosition(FromScreenCentre(targetPos));
    object->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (auto* text = object->GetComponentInChildren<engine::Text>(true)) {
        text->SetText(Signed(damage));
        // Only gains are coloured. A negative number keeps the colour the text already has.
        if (damage > 0) text->SetColor(kHitPointGreen);
    }
    Lists().templateTexts.emplace_back(object);
}

// Unlike a hit of 0, a `value` of 0 still creates the object: only the text is left alone, so the
// template's own text shows.
void TweenHelper::CreateCoinTween(int value, engine::Vec3 targetPos, engine::SceneObject* parent) {
    engine::SceneObject* object = engine::Templates::Instantiate(kCoinPointPrefab, Parent(parent));
    object->SetLocalPosition(FromScreenCentre(targetPos));
    object->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (value != 0) {
        if (auto* text = object->GetComponentInChildren<engine::Text>(true))
            text->SetText(Signed(value));
    }
    Lists().templateTexts.emplace_back(object);
}

// Works on the copy made by Live(), so an object that takes itself off the list while being
// destroyed cannot disturb the loop. The list is not cleared here: Live() skips entries that have
// become empty, and the next Forget() drops them.
void TweenHelper::DestroyAllTweens() {
    for (engine::SceneObject* object : Live(Lists().templateTexts)) engine::Destroy(object);
}

void TweenHelper::RemoveTweenFromList(const engine::SceneObject* tweenGO) {
    // An object may report its end when no engine is current any more. Lists() would then go
    // through a null pointer, and there is no list left to tidy.
    if (engine::Engine::Current()) Forget(Lists().templateTexts, tweenGO);
}

std::vector<engine::SceneObject*> TweenHelper::Texts() {
    return Live(Lists().templateTexts);
}

// An empty name selects the message pool. The offset from the anchor is zero, so the text sits
// exactly on the anchor point.
TweenPoolableUI* TweenPoolableHelper::CreateTween(const std::string& message, engine::Vec2 anchor,
                                                  std::string_view poolName) {
    return CreateCustomTween(message, poolName.empty() ? Constants::POOL_TWEEN_MESSAGE : poolName,
                             anchor, {0.0f, 0.0f, 0.0f}, nullptr);
}

// With the anchor at (0, 0), `position` counts from the lower left corner of the parent. The Vec3
// argument alone separates this overload from the one that takes a Vec2 anchor.
TweenPoolableUI* TweenPoolableHelper::CreateTween(const std::string& message, engine::Vec3 position,
                                                  std::string_view poolName) {
    return CreateCustomTween(message, poolName.empty() ? Constants::POOL_TWEEN_MESSAGE : poolName,
                             {0.0f, 0.0f}, position, nullptr);
}

TweenPoolableUI* TweenPoolableHelper::CreateTween(const std::string& message,
                                                  std::string_view poolName, bool anchorCenter) {
    // Both constants are Vec2, so this call reaches the anchor overload, which also replaces an
    // empty pool name.
    return CreateTween(
        message, anchorCenter ? TweenHelper::kCenterAnchor : TweenHelper::kUpperAnchor, poolName);
}

TweenPoolableUI* TweenPoolableHelper::CreateCustomTween(const std::string& message,
                                                        std::string_view poolName,
                                                        engine::Vec2 anchor, engine::Vec3 position,
                                                        engine::SceneObject* parent) {
    // Parent() runs first, so a null `parent` becomes the first canvas. The search for a tagged
    // canvas inside CreateUIPrefabWithPool is reached only when Parent() finds none.
    engine::SceneObject* object = Utilities::CreateUIPrefabWithPool(poolName, Parent(parent));
    // A missing pool yields no object; leaving here keeps the list free of empty entries.
    if (!object) return nullptr;
    Anchor(object, anchor, position);
    SetText(object, message);
    Lists().pooledTexts.emplace_back(object);
    auto* ui = object->GetComponent<TweenPoolableUI>();
    // Comes last, so the animation starts from the final place and text. An object without a
    // TweenPoolableUI stays placed and listed, but the caller gets nullptr, just as for a missing
    // pool.
    if (ui) ui->ResetInformation();
    return ui;
}

// The pooled counterpart of TweenHelper::CreateHitPointTween, with a fixed pool. The scale is not
// set here because the pool helper already delivers the object at scale 1.
void TweenPoolableHelper::CreateHitPointTween(int damage, engine::Vec3 targetPos,
                                              engine::SceneObject* parent) {
    if (damage == 0) return;
    engine::SceneObject* object =
        Utilities::CreateUIPrefabWithPool(Constants::POOL_TWEEN_HITPOINT, Parent(parent));
    if (!object) return;
    object->SetLocalPosition(FromScreenCentre(targetPos));
    if (auto* text = object->GetComponentInChildren<engine::Text>(true)) {
        text->SetText(Signed(damage));
        if (damage > 0) text->SetColor(kHitPointGreen);
    }
    Lists().pooledTexts.emplace_back(object);
    if (auto* ui = object->GetComponent<TweenPoolableUI>()) ui->ResetInformation();
}

void TweenPoolableHelper::CreateCoinTween(int value, engine::Vec3 targetPos,
                                          engine::SceneObject* parent) {
    engine::SceneObject* object =
        Utilities::CreateUIPrefabWithPool(Constants::POOL_TWEEN_COIN, Parent(parent));
    if (!object) return;
    object->SetLocalPosition(FromScreenCentre(targetPos));
    // A value of 0 still shows the object, with whatever text it already carries.
    if (value != 0) {
        if (auto* text = object->GetComponentInChildren<engine::Text>(true))
            text->SetText(Signed(value));
    }
    Lists().pooledTexts.emplace_back(object);
    if (auto* ui = object->GetComponent<TweenPoolableUI>()) ui->ResetInformation();
}

TweenPoolableUI* TweenPoolableHelper::CreateMotivationTween(const std::string& message,
                                                            engine::Vec2 anchor) {
    TweenPoolableUI* ui = CreateTween(message, anchor, Constants::POOL_TWEEN_MOTIVATION);
    // Must follow CreateTween(), because Anchor() sets the scale to 1 on the way and would undo an
    // earlier value.
    if (ui) ui->gameObject()->SetLocalScale({kMotivationScale, kMotivationScale, kMotivationScale});
    return ui;
}

void TweenPoolableHelper::DestroyAllTweens() {
    for (engine::SceneObject* object : Live(Lists().pooledTexts)) engine::Pools::Return(object);
    // A returned object can live on in its pool, so its entry would not become empty by itself.
    // Without this line a second call would return the same object again.
    Lists().pooledTexts.clear();
}

void TweenPoolableHelper::RemoveTweenFromList(const engine::SceneObject* tweenGO) {
    // Same guard as in TweenHelper: without a current engine, Lists() cannot be called.
    if (engine::Engine::Current()) Forget(Lists().pooledTexts, tweenGO);
}

std::vector<engine::SceneObject*> TweenPoolableHelper::Texts() {
    return Live(Lists().pooledTexts);
}

}  // namespace tumblix
