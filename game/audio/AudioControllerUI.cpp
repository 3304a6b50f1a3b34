/*
 * Keeps the saved sound flag, the audio manager and the button's images in step. At start it waits
 * for the data store, reads the flag and applies it. A press flips the flag, saves it and goes
 * through the same RefreshSound step, and the toggle event goes out last with the new state.
 */
#include "game/audio/AudioControllerUI.h"

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "game/analytics/LogManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/CommonData.h"
#include "game/core/DataManager.h"

namespace tumblix {

namespace {

void Show(engine::Image* image, bool shown) {
    if (image && image->gameObject()) image->gameObject()->SetActive(shown);
}

}  // namespace

void AudioControllerUI::OnStart() {
    StartRoutine(StartBody());
}

engine::Routine AudioControllerUI::StartBody() {
    // GetData is called on the instance without a check below, so the wait has to come first.
    co_await DataManager::WaitForActivation();
    if (auto common = DataManager::Instance()->GetData<CommonData>())
        isSoundActive = common->isSoundEnabled;
    RefreshSound();
}

void AudioControllerUI::RefreshSound() {
    // With no active audio manager only the images change; AudioManager::OnStart reads the same
    // stored flag for itself.
    if (AudioManager::IsManagerActive()) AudioManager::Instance()->MuteAudio(!isSoundActive);
    RefreshImages();
}

void AudioControllerUI::RefreshImages() {
    if (muteIcon) {
        Show(muteIcon.get(), !isSoundActive);
        return;
    }
    Show(onImage.get(), isSoundActive);
    Show(offImage.get(), !isSoundActive);
}

void AudioControllerUI::ToggleSound() {
    isSoundActive = !isSoundActive;
    if (DataManager::IsManagerActive()) {
        // Saved at once, as the music, reduce-motion and language switches are: a kill right
        // after the switch must not bring the sound back.
        if (auto common = DataManager::Instance()->GetData<CommonData>()) {
            common->isSoundEnabled = isSoundActive;
            DataManager::Instance()->SaveImmediate();
        }
    }
    RefreshSound();
    LogManager::LogCustom(std::string(kToggleEventPrefix) + (isSoundActive ? "True" : "False"));
}

}  // namespace tumblix
