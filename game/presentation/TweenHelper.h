#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace tumblix {

class TweenUI;
class TweenPoolableUI;

/// The floating texts made and not yet gone, kept per engine (one list for each helper).
struct FloatingTextLists {
    std::vector<engine::Ref<engine::SceneObject>> templateTexts;
    std::vector<engine::Ref<engine::SceneObject>> pooledTexts;
};

/// Floating texts made from templates ("Prefabs/TweenMessage", "Prefabs/CoinPointTween"); each
/// animates and destroys itself through its TweenUI.
class TweenHelper {
  public:
    /// Anchor of the upper message position.
    static constexpr engine::Vec2 kUpperAnchor{0.5f, 0.8f};
    static constexpr engine::Vec2 kCenterAnchor{0.5f, 0.5f};

    /// A message at `anchor` from `prefabName` (empty: "Prefabs/TweenMessage").
    static TweenUI* CreateTween(const std::string& message, engine::Vec2 anchor,
                                std::string_view prefabName = {});
    /// A message at the centre (`anchorCenter`) or at 80 % of the height.
    static TweenUI* CreateTween(const std::string& message, std::string_view prefabName,
                                bool anchorCenter);
    /// Instantiates the template under `parent` (nullptr: the first canvas), anchored at
    /// `anchor`, with `message` as its text, shown as given (callers pass it translated).
    static TweenUI* CreateCustomTween(const std::string& message, std::string_view prefabName,
                                      engine::Vec2 anchor, engine::SceneObject* parent);
    /// "+n" (green) or "-n" at a world position; nothing for 0.
    static void CreateHitPointTween(std::string_view prefabName, int damage, engine::Vec3 targetPos,
                                    engine::SceneObject* parent);
    /// A coin gain at a world position ("Prefabs/CoinPointTween").
    static void CreateCoinTween(int value, engine::Vec3 targetPos, engine::SceneObject* parent);
    /// Destroys every listed text at the end of the frame.
    static void DestroyAllTweens();
    /// Takes one object off the list.
    static void RemoveTweenFromList(const engine::SceneObject* tweenGO);
    /// The texts made and not yet destroyed.
    static std::vector<engine::SceneObject*> Texts();
};

/// Floating texts taken from the named pools; each animates itself and returns to its pool.
class TweenPoolableHelper {
  public:
    static constexpr float kMotivationScale = 0.2f;

    /// From `poolName` (empty: "Pool_TweenMessage") at `anchor`.
    static TweenPoolableUI* CreateTween(const std::string& message, engine::Vec2 anchor,
                                        std::string_view poolName = {});
    /// Anchor (0, 0) at `position`.
    static TweenPoolableUI* CreateTween(const std::string& message, engine::Vec3 position,
                                        std::string_view poolName);
    /// Centre or upper position.
    static TweenPoolableUI* CreateTween(const std::string& message, std::string_view poolName,
                                        bool anchorCenter);
    /// Takes the object from the pool under `parent` (nullptr: the first canvas), places it at
    /// `anchor` + `position` and starts its drift and fade; nullptr when the pool is missing.
    static TweenPoolableUI* CreateCustomTween(const std::string& message, std::string_view poolName,
                                              engine::Vec2 anchor, engine::Vec3 position,
                                              engine::SceneObject* parent);
    /// From "Pool_TweenHitPoint"; nothing for 0.
    static void CreateHitPointTween(int damage, engine::Vec3 targetPos,
                                    engine::SceneObject* parent);
    /// From "Pool_TweenCoin".
    static void CreateCoinTween(int value, engine::Vec3 targetPos, engine::SceneObject* parent);
    /// From "Pool_TweenMotivation", at scale 0.2.
    static TweenPoolableUI* CreateMotivationTween(const std::string& message, engine::Vec2 anchor);
    /// Returns every listed text to its pool and empties the list.
    static void DestroyAllTweens();
    static void RemoveTweenFromList(const engine::SceneObject* tweenGO);
    static std::vector<engine::SceneObject*> Texts();
};

}  // namespace tumblix
