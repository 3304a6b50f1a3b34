/*
 * Binds clips to a fixed pool of sources and plays them, with PlayMusic as the shared step that
 * binds a clip by name. OnStart must run first, since it reads both switches and makes the
 * sources. An effect takes the source at effectCounter, which goes up on a play and down again
 * after a timed wait. The music volume is moved by a routine of its own, and muting unbinds the
 * clips as well as silencing the listener.
 */
#include "game/audio/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/automation/Trace.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/StoredValues.h"
#include "game/core/CommonData.h"
#include "game/core/DataManager.h"

namespace tumblix {

void AudioManager::OnStart() {
    // 1: the sound switch (the data store is ready: the start-up switches this manager on
    // after it) and, beside it, the music switch.
    std::shared_ptr<CommonData> common;
    if (DataManager::IsManagerActive()) common = DataManager::Instance()->GetData<CommonData>();
    // Without a record sound counts as on. The flag must be set before the load calls below,
    // because PlayMusic does nothing while it is false.
    isSoundEnabled = common ? common->isSoundEnabled : true;
    isMusicEnabled = engine::ReadStoredInt(kMusicEnabledKey, 1, 0, 1, "AudioManager") != 0;

    // 2-4: the sources, made once.
    engine::SceneObject* owner = gameObject();
    bgMusic = owner->AddComponent<engine::AudioSource>();
    for (int i = 0; i < effectCapacity; ++i)
        audioEffectList.emplace_back(owner->AddComponent<engine::AudioSource>());
    buttonEffect = owner->AddComponent<engine::AudioSource>();

    // 5-8. The music loops from its first Play (a source takes its loop setting at Play).
    bgMusic->SetLoop(true);
    if (isSoundEnabled) {
        LoadBGMusics(autoStartBgMusic);
        LoadSoundEffects(false);
    }
    SetBGMusicVolume(kStartMusicVolume);
    SetManagerReady();
}

void AudioManager::PlayMusic(engine::AudioSource* source, const std::string& audioName, bool play) {
    if (!isSoundEnabled || source == nullptr) return;
    // A clip that already has the wanted name stays bound, so a repeated call neither loads it
    // again nor restarts a source that is playing. An empty name unbinds the clip.
    if (!source->clip() || source->clip()->name() != audioName) {
        source->SetClip(audioName.empty() ? nullptr : engine::AudioClip::Load(audioName));
    }
    if (play && source->clip() && !source->isPlaying()) source->Play();
}

void AudioManager::PlayBackgroundMusic(const std::string& audioKey) {
    if (!isMusicEnabled) return;
    PlayMusic(bgMusic.get(), audioKey, true);
}

void AudioManager::StopMusic(engine::AudioSource* source) {
    if (source) source->Stop();
}

void AudioManager::LoadBGMusics(bool play) {
    PlayMusic(bgMusic.get(), backgroundMusic, play && isMusicEnabled);
}

void AudioManager::UnloadBGMusics() {
    if (bgMusic) bgMusic->SetClip(nullptr);
}

void AudioManager::LoadSoundEffects(bool play) {
    for (std::size_t i = 0; i < preloadEffectList.size(); ++i) {
        // Starts past the sources counted as busy, since release waits begun before a mute may
        // still be running when sound returns: with the counter at 2, the first preload clip goes
        // to source 2.
        const std::size_t index = i + static_cast<std::size_t>(std::max(effectCounter, 0));
        if (index >= audioEffectList.size()) return;
        PlayMusic(audioEffectList[index].get(), preloadEffectList[i], play);
    }
    PlayMusic(buttonEffect.get(), buttonClickSound, false);
}

void AudioManager::UnloadSoundEffects() {
    for (auto& source : audioEffectList)
        if (source) source->SetClip(nullptr);
    if (buttonEffect) buttonEffect->SetClip(nullptr);
}

void AudioManager::PlayAudioEffect(const std::string& audioKey, float volume) {
    if (!isSoundEnabled) return;
    if (effectCounter >= static_cast<int>(audioEffectList.size())) return;
    engine::AudioSource* source = audioEffectList[static_cast<std::size_t>(effectCounter)].get();
    if (!source) return;
    PlayMusic(source, audioKey, true);
    // Without a clip there is no length to wait for, so the counter must not go up.
    if (!source->clip()) return;
    ++effectCounter;
    // Exactly -1 selects effectVolume; other values are clamped, so -0.5 becomes 0 and 1.5 becomes
    // 1.
    const float applied = volume == kDefaultVolume ? effectVolume : engine::Mathf::Clamp01(volume);
    source->SetVolume(applied);
    engine::Trace::Append("audio", {{"clip", audioKey}, {"volume", applied}});
    StartRoutine(ReleaseAudioEffect(static_cast<float>(source->clip()->length())));
}

void AudioManager::PlayButtonClick() {
    if (!isSoundEnabled || !buttonEffect) return;
    PlayMusic(buttonEffect.get(), buttonClickSound, false);
    if (!buttonEffect->clip()) return;
    buttonEffect->SetVolume(effectVolume);
    // Called without an isPlaying check, unlike in PlayMusic, so that a quick second press is
    // heard too.
    buttonEffect->Play();
    engine::Trace::Append("audio", {{"clip", buttonClickSound}, {"volume", effectVolume}});
}

engine::Routine AudioManager::ReleaseAudioEffect(float duration) {
    co_await engine::WaitForSeconds(duration);
    --effectCounter;
}

void AudioManager::SetBGMusicVolume(float volume) {
    bgVolumeTarget = volume;
    // Two fades at once would both step the volume in the same frame, so the running one ends
    // first.
    if (bgVolumeTunerRoutine != engine::RoutineHandle{}) StopRoutine(bgVolumeTunerRoutine);
    bgVolumeTunerRoutine = StartRoutine(TuneBackgroundVolume());
}

engine::Routine AudioManager::TuneBackgroundVolume() {
    while (bgMusic) {
        const float volume =
            engine::Mathf::Lerp(bgMusic->volume(), bgVolumeTarget, engine::Time::deltaTime());
        // Each step covers a deltaTime share of the gap: from 0 to 0.4 with a 0.02 s frame, the
        // first step is 0.008. The steps shrink with the gap, so the snap is what ends the fade.
        if (std::fabs(volume - bgVolumeTarget) < kVolumeSnapDistance) {
            bgMusic->SetVolume(bgVolumeTarget);
            break;
        }
        bgMusic->SetVolume(volume);
        co_await engine::EndOfFrame();
    }
    bgVolumeTunerRoutine = engine::RoutineHandle{};
}

void AudioManager::MuteAudio(bool mute) {
    engine::AudioListener::SetVolume(mute ? 0.0f : 1.0f);
    // Must precede the loads, which PlayMusic ignores while sound is off. Unmuting binds
    // backgroundMusic, even if PlayBackgroundMusic had chosen another clip, and ignores
    // autoStartBgMusic.
    isSoundEnabled = !mute;
    if (mute) {
        UnloadBGMusics();
        UnloadSoundEffects();
    } else {
        LoadBGMusics(true);
        LoadSoundEffects(false);
    }
}

void AudioManager::SetMusicEnabled(bool enabled) {
    isMusicEnabled = enabled;
    engine::Prefs::SetInt(kMusicEnabledKey, enabled ? 1 : 0);
    engine::Prefs::Save();
    if (enabled) {
        // Starts nothing while sound is off; MuteAudio(false) later starts the music from the
        // switch kept here.
        LoadBGMusics(true);
    } else if (bgMusic) {
        bgMusic->Stop();
    }
}

}  // namespace tumblix
