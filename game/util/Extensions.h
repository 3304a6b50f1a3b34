#pragma once

#include <chrono>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/json/Records.h"

namespace tumblix {

/// Time, list and component helpers.
class Extensions {
  public:
    /// Gives `object` and all its descendants, active or not, the layer `layerNumber`.
    static void SetLayerRecursively(engine::SceneObject* object, int layerNumber) {
        if (object == nullptr) return;
        object->SetLayer(layerNumber);
        for (engine::SceneObject* child : object->children())
            SetLayerRecursively(child, layerNumber);
    }

    /// Destroys the object's component of class T at once, when it has one.
    template <class T>
    static void SafetyDestroy(engine::SceneObject* object) {
        if (object == nullptr) return;
        if (T* component = object->GetComponent<T>())
            engine::Engine::Current()->DestroyImmediate(component);
    }

    /// The object's component of class T, or a new one attached when it has none.
    template <class T>
    static T* AddMissingComponent(engine::SceneObject* object) {
        if (T* component = object->GetComponent<T>()) return component;
        return object->AddComponent<T>();
    }

    /// A new component of class T on `destination` with the values of `original`'s public
    /// fields: the fields T declares in its Fields() list (the persisted and editor-set fields
    /// of a component; C++ has no other list of them). Owned by `destination`.
    template <class T>
    requires engine::json::Record<T> && std::is_base_of_v<engine::Component, T>
    static T* CopyComponent(const T& original, engine::SceneObject* destination) {
        T* copy = destination->AddComponent<T>();
        std::apply(
            [&](const auto&... field) {
                ((copy->*(field.member) = original.*(field.member)), ...);
            },
            T::Fields());
        return copy;
    }

    /// Whole seconds (fraction cut toward zero) from 1970-01-01 00:00:00 UTC to `value`.
    /// 64 bits wide, so dates after 2038 do not wrap.
    static std::int64_t ToUnixTimestamp(std::chrono::system_clock::time_point value);

    /// The same for a civil time of the device's time zone (a local or unspecified time),
    /// converted to universal time first.
    static std::int64_t ToUnixTimestamp(
        std::chrono::local_time<std::chrono::system_clock::duration> value);

    /// A new list with the first occurrence of each distinct element, in list order.
    template <class T>
    static std::vector<T> RemoveDuplicates(const std::vector<T>& list) {
        std::vector<T> result;
        std::unordered_set<T> seen;
        for (const T& item : list)
            if (seen.insert(item).second) result.push_back(item);
        return result;
    }
};

}  // namespace tumblix
