/*
 * Mirrors the music switch on the button and passes toggles on to the audio manager. At start the
 * images are drawn from the stored preference and drawn again once the manager is ready, so the
 * button already shows the saved state while it waits.
 */
#include "game/audio/MusicControllerUI.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "game/analytics/LogManager.h"
#include "game/audio/AudioManager.h"

namespace tumblix {

void MusicControllerUI::OnStart() {
    StartRoutine(StartBody());
}

engine::Routine MusicControllerUI::StartBody() {
    isMusicActive = engine::Prefs::GetInt(AudioManager::kMusicEnabledKey, 1) != 0;
    RefreshImages();
    co_await AudioManager::WaitForActivation();
    isMusicActive = AudioManager::Instance()->IsMusicEnabled();
    RefreshImages();
}

void MusicControllerUI::RefreshImages() {
    if (onImage && onImage->gameObject()) onImage->gameObject()->SetActive(isMusicActive);
    if (offImage && offImage->gameObject()) offImage->gameObject()->SetActive(!isMusicActive);
}

void MusicControllerUI::ToggleMusic() {
    isMusicActive = !isMusicActive;
    if (AudioManager::IsManagerActive()) {
        AudioManager::Instance()->SetMusicEnabled(isMusicActive);
    } else {
        // With no manager to store the switch, the button writes the same key itself, and the
        // manager reads it when it starts.
        engine::Prefs::SetInt(AudioManager::kMusicEnabledKey, isMusicActive ? 1 : 0);
        engine::Prefs::Save();
    }
    RefreshImages();
    LogManager::LogCustom(std::string(kToggleEventPrefix) + (isMusicActive ? "True" : "False"));
}

}  // namespace tumblix
