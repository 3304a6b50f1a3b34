#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Scenes of the current engine: a scene is a registered builder that creates its objects.
/// Loading destroys every root not marked persistent, then runs the builder inside a build
/// scope, then tells the loaded listeners.
class Scenes {
  public:
    /// Registers (or replaces) the builder of scene `name`.
    static void Register(std::string name, std::function<void()> builder);
    /// True when a builder is registered under `name`.
    static bool Exists(std::string_view name);
    /// Asks for `name` to load at the end of the current frame (step 9), or of the next frame
    /// when called outside one. The last request of a frame wins. An unknown name logs an
    /// error naming the scene and returns false (nothing changes).
    static bool Load(std::string_view name);
    /// Loads `name` at once (the first scene, tests). Not from inside a hook of an object the
    /// load destroys. Returns false (logged) for an unknown name.
    static bool LoadNow(std::string_view name);
    /// Name of the scene loaded last; empty before the first load.
    static std::string ActiveName();
    /// True while a requested load waits for the end of the frame.
    static bool LoadPending();
    /// Calls `listener(name)` after each scene load; returns an id.
    static int AddLoadedListener(std::function<void(const std::string&)> listener);
    static void RemoveLoadedListener(int id);
};

}  // namespace engine
