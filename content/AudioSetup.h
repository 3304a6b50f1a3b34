#pragma once

namespace tumblix {

class AudioManager;

/// What the audio manager plays: the music, the preloaded effects and the button click.
class AudioSetup {
  public:
    /// Fills the manager's clip names and music start; returns it.
    static AudioManager* Configure(AudioManager* manager);
};

}  // namespace tumblix
