#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

/// The answers that a frame asks for many times and that would cost a search each time: the
/// one place where they are kept and dropped. The engine clears the whole cache in step 1 of
/// every frame (right after the clocks, before the platform events), so no answer outlives the
/// frame it was found in. Within a frame, whatever changes an answer clears the cache at once:
/// - `mainCamera` (Camera::main): a camera made, switched on or off (its object made active
///   or inactive included) or destroyed; any object's tag, parent or sibling order changed;
/// - `pointsPerUnit` (UiPlacement::PointsPerUnit): the window's size or pixel density changed
///   (Screen::SetSize, Screen::SetDpi).
/// An answer is filled by the code that owns the question, on first asking after a clear.
/// Owned by the engine (Engine::frameCache()); main thread only.
class FrameCache {
  public:
    /// The main camera as last looked up; `known` false: look it up again.
    struct MainCamera {
        bool known = false;     ///< the lookup ran since the last clear
        Ref<Component> camera;  ///< what it found (none: the scene has no camera)
        bool found = false;     ///< it found one (so a released `camera` means look again)
    };
    MainCamera mainCamera;
    /// Points of the window per reference pixel; empty until asked after a clear.
    std::optional<float> pointsPerUnit;

    /// Drops every answer.
    void Clear();
    /// Number of clears so far (the frame starts included).
    std::uint64_t clearCount() const { return clears_; }

  private:
    std::uint64_t clears_ = 0;
};

}  // namespace engine
