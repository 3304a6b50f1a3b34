/*
 * Hands out pop-ups and takes them back through a map that holds at most one idle object per name.
 * Taking an idle one moves it from the map to the list of handed-out pop-ups; releasing it files
 * it in the map again, inactive and parented to the manager's own object. Both containers hold
 * handles that turn empty once their object is destroyed, so the code tests the handle as well as
 * looking up the key.
 */
#include "game/presentation/PopUpManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/PopUpBase.h"
#include "game/presentation/Utilities.h"
#include "game/util/VelmoraUtilities.h"

namespace tumblix {

// The pool is filled before the manager reports ready, so code that waits for readiness finds the
// preloaded pop-ups idle. A path listed twice is instantiated once, because AddPopUpToPool skips a
// name that is already idle.
void PopUpManager::OnStart() {
    LoadData();
    for (const std::string& path : preloadPopUps) AddPopUpToPool(path);
    SetManagerReady();
}

engine::SceneObject* PopUpManager::CreatePopUp(std::string_view popUpName,
                                               engine::SceneObject* parent) {
    return VelmoraUtilities::CreatePopUp(popUpName, parent);
}

engine::SceneObject* PopUpManager::CreatePoolablePopUp(std::string_view popUpName,
                                                       engine::SceneObject* parent) {
    engine::SceneObject* popUp = nullptr;
    const auto idle = poolablePopUpDict.find(popUpName);
    if (idle != poolablePopUpDict.end() && idle->second) {
        popUp = idle->second.get();
        // The raw pointer is read out first, since the erase ends both the iterator and the handle
        // stored in it.
        poolablePopUpDict.erase(idle);
        popUp->SetParent(parent ? parent : Utilities::DefaultCanvas(), false);
        // Scale, position and offsets may still hold values from the last use, so they are put
        // back before the object becomes active.
        popUp->SetLocalScale({1.0f, 1.0f, 1.0f});
        popUp->SetLocalPosition({0.0f, 0.0f, 0.0f});
        engine::RectTransform rect(popUp);
        rect.SetOffsetMin({0.0f, 0.0f});
        rect.SetOffsetMax({0.0f, 0.0f});
        popUp->SetActive(true);
        if (auto* base = popUp->GetComponent<PopUpBase>()) {
            // ReleasePopUp later files the object under this name, so it must equal the key just
            // looked up. It is set before ResetPopUp, so overrides can already read it.
            base->popUpName = std::string(popUpName);
            base->ResetPopUp();
        }
    } else {
        if (idle != poolablePopUpDict.end()) poolablePopUpDict.erase(idle);  // destroyed meanwhile
        popUp = CreatePopUp(popUpName, nullptr);
    }
    activePopUps.emplace_back(popUp);
    return popUp;
}

void PopUpManager::AddPopUpToPool(std::string_view popUpName) {
    if (IsIdle(popUpName)) return;
    engine::SceneObject* popUp = engine::Templates::Instantiate(popUpName, gameObject());
    popUp->SetActive(false);
    // Assignment through the key also overwrites an entry whose object was destroyed, which IsIdle
    // reports as not idle.
    poolablePopUpDict[std::string(popUpName)] = popUp;
    if (auto* base = popUp->GetComponent<PopUpBase>()) base->ReleasePopUp();
}

void PopUpManager::AddPreloadPopUp(const std::vector<std::string>& popUpNames) {
    preloadPopUps.insert(preloadPopUps.end(), popUpNames.begin(), popUpNames.end());
}

void PopUpManager::ReleasePopUp(engine::SceneObject* popUp) {
    if (!popUp) return;
    // Empty handles are swept out in the same pass, so the list does not collect entries of
    // pop-ups destroyed elsewhere.
    std::erase_if(activePopUps, [popUp](const engine::Ref<engine::SceneObject>& entry) {
        return !entry || entry.get() == popUp;
    });
    auto* base = popUp->GetComponent<PopUpBase>();
    const std::string name = base ? base->popUpName : std::string();
    // The pointer comparison lets a pop-up that is already idle be released again without being
    // destroyed as its own duplicate.
    if (IsIdle(name) && IdlePopUp(name) != popUp) {
        // One idle pop-up per name: a second one of the same name goes away rather than
        // staying on screen.
        engine::Destroy(popUp);
        return;
    }
    popUp->SetParent(gameObject(), false);
    if (base) base->ReleasePopUp();
    poolablePopUpDict[name] = popUp;
    popUp->SetActive(false);
}

void PopUpManager::CloseAllPopUps() {
    // Works on a copy because closing a poolable pop-up leads to ReleasePopUp, which erases from
    // the list and would invalidate iterators over it. The handles in the copy still show when an
    // object has gone.
    const std::vector<engine::Ref<engine::SceneObject>> handedOut = activePopUps;
    for (auto it = handedOut.rbegin(); it != handedOut.rend(); ++it) {
        if (!*it) continue;
        if (auto* base = (*it)->GetComponent<PopUpBase>()) base->ClosePopUp();
    }
    activePopUps.clear();
}

void PopUpManager::PrintActivePopUps() const {
    engine::Log::Error("Active PopUp Count : " + std::to_string(activePopUps.size()));
}

void PopUpManager::PlayCloseSound() const {
    // Calling an empty std::function throws, so the player is tested as well as the key.
    if (!audioClosePopUp.empty() && playAudioEffect) playAudioEffect(audioClosePopUp);
}

bool PopUpManager::IsIdle(std::string_view popUpName) const {
    return IdlePopUp(popUpName) != nullptr;
}

engine::SceneObject* PopUpManager::IdlePopUp(std::string_view popUpName) const {
    const auto found = poolablePopUpDict.find(popUpName);
    return found == poolablePopUpDict.end() ? nullptr : found->second.get();
}

// Counts live handles rather than map entries: with three entries of which one was destroyed, the
// result is 2.
std::size_t PopUpManager::IdleCount() const {
    return static_cast<std::size_t>(
        std::count_if(poolablePopUpDict.begin(), poolablePopUpDict.end(),
                      [](const auto& entry) { return static_cast<bool>(entry.second); }));
}

}  // namespace tumblix
