#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSettings.h"

namespace engine {

class SceneObject;
class Component;
class Image;
class Text;

/// The tween library: makes tweens on scene objects and UI elements and finds them again.
/// Every tween starts playing at once and advances in the engine's tween phase of each frame,
/// on scaled time unless `SetUpdate(true)`; the frame it was made in advances it by zero, so a
/// 0.25 s tween made at time T ends on the first frame at or after T + 0.25. Tweens of a target
/// that was destroyed are dropped silently. Durations are seconds; a null target or a missing
/// engine logs a warning and returns an empty handle. Main thread only.
class Tweens {
  public:
    /// Keeps the start-up settings (they change nothing, see TweenSettings).
    static void Init(const TweenSettings& settings = {});
    /// The settings last given to Init.
    static const TweenSettings& Settings();

    /// Moves the world position to `to`.
    static Tween Move(SceneObject* target, Vec3 to, float duration, bool snapping = false);
    /// Moves one axis of the world position; the other axes are left to others.
    static Tween MoveX(SceneObject* target, float to, float duration, bool snapping = false);
    static Tween MoveY(SceneObject* target, float to, float duration, bool snapping = false);
    static Tween MoveZ(SceneObject* target, float to, float duration, bool snapping = false);
    /// Moves the local position to `to`.
    static Tween LocalMove(SceneObject* target, Vec3 to, float duration, bool snapping = false);
    /// Moves one axis of the local position.
    static Tween LocalMoveX(SceneObject* target, float to, float duration, bool snapping = false);
    static Tween LocalMoveY(SceneObject* target, float to, float duration, bool snapping = false);
    static Tween LocalMoveZ(SceneObject* target, float to, float duration, bool snapping = false);
    /// Scales the local scale to `to`.
    static Tween Scale(SceneObject* target, Vec3 to, float duration);
    /// Scales every axis of the local scale to `to`.
    static Tween Scale(SceneObject* target, float to, float duration);
    /// Turns the local Euler angles (degrees) to `to`, without wrapping.
    static Tween Rotate(SceneObject* target, Vec3 to, float duration);

    /// Swings the local position out by `punch` and back, `vibrato` swings per second, each
    /// swing smaller; `elasticity` 0..1 scales the swings to the opposite side (0: none). Ends
    /// exactly on the start position.
    static Tween PunchPosition(SceneObject* target, Vec3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    /// As PunchPosition, on the local scale.
    static Tween PunchScale(SceneObject* target, Vec3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    /// Shakes the local position in x and y by up to `strength` units, `vibrato` jolts per
    /// second, each jolt turning 180 degrees give or take up to `randomness` degrees; with
    /// `fadeOut` the jolts shrink to nothing. Ends exactly at rest on the start position.
    static Tween ShakePosition(SceneObject* target, float duration, float strength = 1.0f,
                               int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                               bool fadeOut = true);
    /// As ShakePosition with a strength per axis (z included).
    static Tween ShakePosition(SceneObject* target, float duration, Vec3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false,
                               bool fadeOut = true);
    /// As ShakePosition, on the local scale (every axis by `strength`).
    static Tween ShakeScale(SceneObject* target, float duration, float strength = 1.0f,
                            int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

    /// Fades the image's colour alpha to `to`.
    static Tween Fade(Image* target, float to, float duration);
    /// Fades the text's colour alpha to `to`.
    static Tween Fade(Text* target, float to, float duration);
    /// Changes the image's colour (alpha included) to `to`.
    static Tween ColorTo(Image* target, Color to, float duration);
    /// Changes the text's colour (alpha included) to `to`.
    static Tween ColorTo(Text* target, Color to, float duration);
    /// Changes the image's fill amount (0..1) to `to`.
    static Tween FillAmount(Image* target, float to, float duration);

    /// Tweens any float from `get()` (read when the tween starts) to `to`, writing with `set`.
    /// With a `target`, the tween is dropped when that object is destroyed and is found by
    /// Kill(target).
    static Tween To(std::function<float()> get, std::function<void(float)> set, float to,
                    float duration, SceneObject* target = nullptr);

    /// A new, empty sequence (plays once its steps are added; see Sequence).
    static Sequence NewSequence();

    /// Kills every tween of the object's transform (moves, scales, rotations, punches, shakes,
    /// To tweens with that target) and every sequence with such a step; returns how many.
    static int Kill(const SceneObject* target, bool complete = false);
    /// Kills every tween of the component (fades, colours, fill amounts); returns how many.
    static int Kill(const Component* target, bool complete = false);
    /// Kills every tween; returns how many.
    static int KillAll(bool complete = false);
    /// Pauses or resumes the tweens of the object's transform; returns how many.
    static int Pause(const SceneObject* target);
    static int Play(const SceneObject* target);

    /// True when some active tween acts on the object's transform.
    static bool IsTweening(const SceneObject* target);
    /// Active tweens (top level: a sequence counts once), paused ones included.
    static int ActiveCount();
    /// Active tweens that are not paused: while this is above zero something is animating.
    static int PlayingCount();
};

}  // namespace engine
