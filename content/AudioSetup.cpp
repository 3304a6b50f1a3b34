#include "content/AudioSetup.h"

#include "game/audio/AudioClips.h"
#include "game/audio/AudioManager.h"

namespace tumblix {

AudioManager* AudioSetup::Configure(AudioManager* manager) {
    if (manager == nullptr) return nullptr;
    manager->backgroundMusic = AudioClips::MUSIC_LOOP;
    manager->buttonClickSound = AudioClips::BUTTON_CLICK;
    manager->autoStartBgMusic = true;
    // Effects kept bound so the first play of each loads nothing.
    manager->preloadEffectList = {AudioClips::BALL_LIFT, AudioClips::BALL_DROP,
                                  AudioClips::TUBE_COMPLETE, AudioClips::REFUSED};
    return manager;
}

}  // namespace tumblix
