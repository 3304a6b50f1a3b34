#include "content/LocalizedLabels.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedUI.h"

namespace tumblix {

LocalizedUI* LocalizedLabels::Localize(engine::Text* text, const std::string& key) {
    if (text == nullptr || text->gameObject() == nullptr) return nullptr;
    auto* localized = text->gameObject()->AddComponent<LocalizedUI>();
    localized->localizationKey = key;
    localized->text = text;
    text->SetShrinkToFit(true);
    // Added at run time (outside a scene build) the component was created before it had its
    // key: write the label now.
    if (LocalizationManager::IsManagerActive() && LocalizationManager::Instance()->IsReady())
        localized->RefreshText(key, std::nullopt);
    return localized;
}

LocalizedUI* LocalizedLabels::LocalizeChild(engine::SceneObject* object, const std::string& path,
                                            const std::string& key) {
    engine::SceneObject* child = object ? object->FindChild(path) : nullptr;
    return child ? Localize(child->GetComponent<engine::Text>(), key) : nullptr;
}

}  // namespace tumblix
