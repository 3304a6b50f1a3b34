/*
 * Stateless helpers for the presentation code. One group finds a parent in the scene and puts
 * pooled objects or particles under it; the floating texts rely on its canvas lookup and pool
 * access. Another reads the store address from the service settings and opens it. The last decides
 * whether the rating prompt is due and records that decision in CommonData, so asking has a side
 * effect.
 */
#include "game/presentation/Utilities.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/pool/Pools.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CommonData.h"
#include "game/core/DataManager.h"
#include "game/core/ServiceSettings.h"
#include "game/progress/LevelManager.h"
#include "game/util/Constants.h"
#include "game/util/PrefabConstants.h"
#include "game/util/VelmoraUtilities.h"

namespace tumblix {

engine::SceneObject* Utilities::DefaultCanvas() {
    engine::Canvas* canvas = engine::Canvas::Default();
    return canvas ? canvas->gameObject() : nullptr;
}

engine::SceneObject* Utilities::CreateUIPrefabWithPool(std::string_view poolName,
                                                       engine::SceneObject* parent) {
    // The tagged canvas is only a fallback for a null `parent`. If the tag is not found either,
    // null is passed on and the called helper picks the canvas.
    if (!parent) parent = engine::FindWithTag(Constants::TAG_CANVAS_FG);
    return VelmoraUtilities::CreateUIPrefabWithPool(poolName, parent);
}

std::optional<std::string> Utilities::GetTutorialPath(TutorialType tutorialType) {
    if (tutorialType == TutorialType::Starter) return PrefabConstants::PREFAB_TUTORIAL_STARTER;
    return std::nullopt;
}

engine::Vec3 Utilities::WorldToUISpace(engine::SceneObject* parentCanvas, engine::Vec3 worldPos) {
    // One camera draws both the world and the canvas: the screen point goes back to the
    // world through it, onto the canvas's plane.
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr || parentCanvas == nullptr) return worldPos;
    const engine::Vec3 screen = camera->WorldToScreenPoint(worldPos);
    // In the canvas's own space its plane is z = 0, so clearing z there drops the point onto the
    // plane whatever the canvas's position or rotation. A local (3, 4, 7) becomes (3, 4, 0) and is
    // then turned back into a world position.
    engine::Vec3 local =
        parentCanvas->InverseTransformPoint(camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}));
    local.z = 0.0f;
    return parentCanvas->TransformPoint(local);
}

engine::SceneObject* Utilities::AddParticle(std::string_view particle, engine::Vec3 position) {
    // Looked up before instantiating, so a scene without this camera gets an error entry and no
    // stray particle object.
    engine::SceneObject* fxCamera = engine::FindWithTag(Constants::TAG_FX_CAMERA);
    if (!fxCamera) {
        engine::Log::Error("FxCamera is null");
        return nullptr;
    }
    engine::SceneObject* object = engine::Templates::Instantiate(
        std::string(PrefabConstants::PREFAB_PARTICLE_BASE) + std::string(particle), fxCamera);
    object->SetLocalScale({1.0f, 1.0f, 1.0f});
    object->SetLocalPosition(position);
    return object;
}

// Unlike AddParticle, takes the parent from the caller and also clears the local rotation, so the
// effect is turned exactly as its parent is.
engine::SceneObject* Utilities::AddParticleToWorld(std::string_view particle, engine::Vec3 position,
                                                   engine::SceneObject* parent) {
    engine::SceneObject* object = engine::Templates::Instantiate(
        std::string(PrefabConstants::PREFAB_PARTICLE_BASE) + std::string(particle), parent);
    object->SetLocalScale({1.0f, 1.0f, 1.0f});
    object->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    object->SetLocalPosition(position);
    return object;
}

void Utilities::ShowSpawnEffect(engine::SceneObject* target) {
    if (!target) return;
    target->SetActive(true);
    // The growth starts from the current scale, so it has to be 0 before the tween begins.
    target->SetLocalScale({0.0f, 0.0f, 0.0f});
    engine::Tweens::Scale(target, 1.0f, kSpawnEffectDuration);
}

float Utilities::CalculateDistance(const std::vector<engine::Vec3>* points, bool isPolygon) {
    if (!points || points->size() < 2) return 0.0f;
    // A polygon counts only the first half of its points. Eight points give n = 4 and three
    // distances; two or three points give n = 1 and a total of 0. An open line of four points
    // gives three distances.
    const std::size_t n = isPolygon ? points->size() / 2 : points->size();
    float total = 0.0f;
    for (std::size_t i = 1; i < n; ++i)
        total += engine::Vec3::Distance((*points)[i - 1], (*points)[i]);
    return total;
}

std::string Utilities::AppDownloadLink() {
    // The one store address of the settings: "Social"."appDownloadLink", keys matched
    // regardless of letter case as the social settings read them.
    const auto member = [](const engine::json::Json& object,
                           std::string_view name) -> const engine::json::Json* {
        if (!object.is_object()) return nullptr;
        for (const auto& [key, value] : object.items()) {
            if (key.size() != name.size()) continue;
            bool same = true;
            // The cast to unsigned char is needed because std::tolower is undefined for negative
            // values, which a plain char can hold. The first key that matches wins.
            for (std::size_t i = 0; i < key.size() && same; ++i)
                same = std::tolower(static_cast<unsigned char>(key[i])) ==
                       std::tolower(static_cast<unsigned char>(name[i]));
            if (same) return &value;
        }
        return nullptr;
    };
    // The pointers found below point into this document, so `settings` must live until the address
    // has been copied into the result.
    const ServiceSettings settings = ServiceSettings::Load();
    const engine::json::Json* social = member(settings.document, "Social");
    const engine::json::Json* link = social ? member(*social, "appDownloadLink") : nullptr;
    // A missing section, a missing key and a value that is not a string all end as an empty
    // address.
    if (link == nullptr || !link->is_string()) return {};
    return link->get<std::string>();
}

void Utilities::OpenAppDownloadPage() {
    const std::string link = AppDownloadLink();
    if (link.empty()) {
        engine::Log::Error(
            "Utilities :: OpenAppDownloadPage :: no \"Social\".\"appDownloadLink\" in " +
            std::string(ServiceSettings::kResourcePath));
        return;
    }
    // Only the log entry depends on the launching switch; OpenURL is called in both cases.
    if (!engine::App::URLLaunching()) engine::Log::Info("Utilities --> store page " + link);
    engine::App::OpenURL(link);
}

// The record changes only when the answer is true, so each count prompts at most once. With
// `rateUsValue` 5 and a count of 25 the result is true and 25 is stored; asking again at 25 gives
// false, since 25 >= 25. A count of 6 never prompts; the next chance is 25.
bool Utilities::CheckRateUsPeriod(CommonData& common, std::int32_t totalPlayCount) {
    if (common.lastRatedVersion && !common.lastRatedVersion->empty()) return false;
    if (std::find(std::begin(kRateUsPlayCounts), std::end(kRateUsPlayCounts), totalPlayCount) ==
        std::end(kRateUsPlayCounts))
        return false;
    if (common.rateUsValue >= totalPlayCount) return false;
    common.rateUsValue = totalPlayCount;
    return true;
}

bool Utilities::CheckRateUsPeriod() {
    const std::shared_ptr<CommonData> common = DataManager::Instance()->GetData<CommonData>();
    if (!common) return false;
    // Passes the record itself and not a copy, so the new `rateUsValue` lands in the object held
    // by the data store.
    return CheckRateUsPeriod(*common, LevelManager::Instance()->GetTotalPlayCount());
}

}  // namespace tumblix
