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
    // The row says what the player hears: with the sound off no music plays, whatever the
    // music's own switch (which is kept for when the sound comes back).
    const bool soundOn =
        !AudioManager::IsManagerActive() || AudioManager::Instance()->IsSoundEnabled();
    const bool heard = isMusicActive && soundOn;
    if (onImage && onImage->gameObject()) onImage->gameObject()->SetActive(heard);
    if (offImage && offImage->gameObject()) offImage->gameObject()->SetActive(!heard);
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
