#pragma once

namespace tumblix {

/// Template paths of the floating texts in the app resources.
struct VelmoraPrefabConstants {
    static constexpr const char* PREFAB_BASE = "Prefabs/";  ///< unused
    /// The floating message (TweenHelper).
    static constexpr const char* PREFAB_TWEEN_MESSAGE = "Prefabs/TweenMessage";
    /// The floating coin gain (TweenHelper).
    static constexpr const char* PREFAB_TWEEN_COIN = "Prefabs/CoinPointTween";
};

}  // namespace tumblix
