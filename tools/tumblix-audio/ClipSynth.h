#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tumblix::audio {

/// One clip the game plays: its name (the file is "<name>.wav") and its WAV bytes.
struct SynthClip {
    std::string name;
    std::vector<std::uint8_t> wav;
};

/// Synthesises the game's clips from code, the same bytes on every run: the music loop and the
/// effects. Only + - * / and fmod on doubles are used (no library sine or exponent), so the
/// output does not depend on the maths library.
class ClipSynth {
  public:
    /// Sample rate of the effects (16-bit mono), Hz.
    static constexpr int kEffectRate = 22050;
    /// Sample rate of the music (8-bit mono, to keep the loop small), Hz.
    static constexpr int kMusicRate = 11025;
    /// Tempo of the music, beats a minute, and its length in bars of four beats.
    static constexpr int kMusicTempo = 120;
    static constexpr int kMusicBars = 10;

    /// Every clip, in a fixed order.
    static std::vector<SynthClip> All();
    /// Each clip alone.
    static SynthClip MusicLoop();
    static SynthClip BallPop();
    static SynthClip BallDrop();
    static SynthClip TubeChime();
    static SynthClip WinFanfare();
    static SynthClip ButtonClick();
    static SynthClip PopUpClose();
    static SynthClip Buzz();

    /// A sine of `phase` (radians) from a polynomial; exact to about 1e-9.
    static double Sine(double phase);
    /// The WAV file of `samples` (-1..1, clipped) at `rate`: 16-bit, or 8-bit when `eightBit`.
    static std::vector<std::uint8_t> EncodeWav(const std::vector<double>& samples, int rate,
                                               bool eightBit);
};

}  // namespace tumblix::audio
