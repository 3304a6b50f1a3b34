#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/SingletonComponent.h"

namespace tumblix {

/// Plays one looping background music and short sound effects from the clips under "Audio/".
/// Owns a fixed set of sources made at start: the music source, `EffectCapacity` effect sources
/// used in turn by a counter, and the button-click source. Obeys the sound switch
/// (`isSoundEnabled` of CommonData) and, beside it, the music switch stored under
/// "MusicEnabled". Every effect played writes an "audio" trace line with its clip and volume.
/// Must start after the data store is ready. Main thread only.
class AudioManager : public SingletonComponent<AudioManager> {
  public:
    /// Preferences key of the music switch (1 on, 0 off; absent counts as on).
    static constexpr const char* kMusicEnabledKey = "MusicEnabled";
    /// Music volume set at start.
    static constexpr float kStartMusicVolume = 0.4f;
    /// Distance to the target at which the music fade stops on the target.
    static constexpr float kVolumeSnapDistance = 0.05f;
    /// Effect sources made at start unless changed before.
    static constexpr int kDefaultEffectCapacity = 20;
    /// The volume argument that stands for `effectVolume`.
    static constexpr float kDefaultVolume = -1.0f;

    /// Volume of an effect played without its own volume; default 1.
    float effectVolume = 1.0f;
    /// Source that holds the button-click clip; made at start.
    engine::Ref<engine::AudioSource> buttonEffect;
    /// Effect clips bound to the effect sources at start.
    std::vector<std::string> preloadEffectList;
    /// Clip name of the background music.
    std::string backgroundMusic;
    /// Clip name of the button click.
    std::string buttonClickSound;
    /// Starts the music as soon as the manager starts; default false.
    bool autoStartBgMusic = false;

    /// When sound and music are on, binds `audioKey` to the music source and plays it.
    void PlayBackgroundMusic(const std::string& audioKey);
    /// Stops `source`, if any.
    void StopMusic(engine::AudioSource* source);
    /// Plays an effect at `volume` clamped to 0..1 (exactly -1: `effectVolume`) on the effect
    /// source at the counter; nothing when sound is off, every source is counted busy, or the
    /// clip is missing.
    void PlayAudioEffect(const std::string& audioKey, float volume = kDefaultVolume);
    /// Plays the button click on its own source (restarting it), when sound is on.
    void PlayButtonClick();
    /// Fades the music to `volume`, a step a frame.
    void SetBGMusicVolume(float volume);
    /// Switches all sound off (listener volume 0, clips unbound) or on again.
    void MuteAudio(bool mute);
    /// Switches the music alone on or off and stores the switch; effects are not touched.
    void SetMusicEnabled(bool enabled);

    /// Sound on.
    bool IsSoundEnabled() const { return isSoundEnabled; }
    /// Music switch on (the music plays only when sound is on as well).
    bool IsMusicEnabled() const { return isMusicEnabled; }
    /// Number of effect sources made at start.
    int EffectCapacity() const { return effectCapacity; }
    /// Changes the number of effect sources; a change after start makes no new sources.
    void SetEffectCapacity(int capacity) { effectCapacity = capacity; }

    /// The music source (null before start).
    engine::AudioSource* MusicSource() const { return bgMusic.get(); }
    /// The effect sources in order.
    const std::vector<engine::Ref<engine::AudioSource>>& EffectSources() const {
        return audioEffectList;
    }
    /// Effects counted as playing; also the index of the next effect source.
    int EffectCounter() const { return effectCounter; }
    /// The volume the music is fading to.
    float MusicVolumeTarget() const { return bgVolumeTarget; }

    /// The wait that holds once the manager exists and is ready.
    static engine::WaitUntil WaitForActivation() { return ActivationWait(); }

  protected:
    void OnStart() override;

  private:
    void LoadBGMusics(bool play);
    void UnloadBGMusics();
    void LoadSoundEffects(bool play);
    void UnloadSoundEffects();
    void PlayMusic(engine::AudioSource* source, const std::string& audioName, bool play);
    engine::Routine ReleaseAudioEffect(float duration);
    engine::Routine TuneBackgroundVolume();

    engine::Ref<engine::AudioSource> bgMusic;
    std::vector<engine::Ref<engine::AudioSource>> audioEffectList;
    int effectCounter = 0;
    float bgVolumeTarget = 0.0f;
    engine::RoutineHandle bgVolumeTunerRoutine{};
    bool isSoundEnabled = false;
    bool isMusicEnabled = true;
    int effectCapacity = kDefaultEffectCapacity;
};

}  // namespace tumblix
