#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/TutorialType.h"

namespace engine {
class SceneObject;
}

namespace tumblix {

class CommonData;

/// Scene helpers: templates and pooled objects placed under the UI, particles, the spawn
/// effect, the store page and the timing of the rating prompt. Main thread only.
class Utilities {
  public:
    /// Total play counts at which the rating prompt is offered.
    static constexpr std::int32_t kRateUsPlayCounts[] = {5, 25, 75};
    /// Seconds of the spawn effect's growth.
    static constexpr float kSpawnEffectDuration = 0.3f;

    /// The first UI canvas of the loaded scenes, or nullptr.
    static engine::SceneObject* DefaultCanvas();
    /// An object taken from the pool `poolName`, under `parent` (nullptr: the object tagged
    /// "CanvasFG", else the first canvas), at local position 0 and scale 1; nullptr when the
    /// pool does not exist (the pool logs it). VelmoraUtilities::CreateUIPrefabWithPool after
    /// the choice of parent.
    static engine::SceneObject* CreateUIPrefabWithPool(std::string_view poolName,
                                                       engine::SceneObject* parent);
    /// The tutorial overlay of `tutorialType` ("Prefabs/TutorialStarter" for Starter) under the
    /// first canvas, filling it (size difference 0), its TutorialUI set to that type; nullptr
    /// for a type without a template path. A missing template throws
    /// engine::MissingTemplateError.
    static engine::SceneObject* CreateTutorial(TutorialType tutorialType);
    /// `worldPos` as seen by the main camera, brought onto the plane of `parentCanvas` as a
    /// world position (where a UI element over that world point goes); `worldPos` itself
    /// without a main camera or canvas.
    static engine::Vec3 WorldToUISpace(engine::SceneObject* parentCanvas, engine::Vec3 worldPos);

    /// An instance of "Prefabs/Particles/" + `particle` under the object tagged "FxCamera", at
    /// local `position`; without that object logs "FxCamera is null" and returns nullptr.
    static engine::SceneObject* AddParticle(std::string_view particle, engine::Vec3 position);
    /// An instance of "Prefabs/Particles/" + `particle` under `parent` at local `position`,
    /// scale 1 and no rotation.
    static engine::SceneObject* AddParticleToWorld(std::string_view particle, engine::Vec3 position,
                                                   engine::SceneObject* parent);

    /// Activates the object and grows it from scale 0 to 1 in 0.3 s.
    static void ShowSpawnEffect(engine::SceneObject* target);
    /// Sum of the distances between neighbours among the first n points (n = all, or half of
    /// them rounded down for a polygon); 0 for fewer than two.
    static float CalculateDistance(const std::vector<engine::Vec3>* points, bool isPolygon);

    /// Asks the platform to open the app's store page (the "Social" setting "appDownloadLink").
    /// While address launching is off (scripted and headless runs) the address is logged.
    static void OpenAppDownloadPage();
    /// The store page address of the settings file; empty when it has none.
    static std::string AppDownloadLink();

    /// The rating rule on the general-state record and the total play count: false once the
    /// player rated (a non-empty `lastRatedVersion`), false unless the count is 5, 25 or 75,
    /// false when `rateUsValue` has reached the count; else records the count in
    /// `rateUsValue` and returns true.
    static bool CheckRateUsPeriod(CommonData& common, std::int32_t totalPlayCount);
    /// The same on the data store's record and the level manager's total play count; false
    /// when there is no record.
    static bool CheckRateUsPeriod();

  private:
    static std::optional<std::string> GetTutorialPath(TutorialType tutorialType);
};

}  // namespace tumblix
