/*
 * Renders short sounds as arrays of doubles and packs each into a mono WAV held in memory. Each
 * clip method takes a zeroed buffer from Silence, mixes tones into it with AddTone, and hands the
 * sum to Clip, which encodes it through EncodeWav. Tones are added rather than written over, so
 * they may overlap and their order of mixing hardly matters; levels are bounded only at encoding.
 * No state is shared between clips: each method owns its buffer, and the two that need random
 * numbers seed their own generator, so All gives the same result on every call.
 */
#include "tools/tumblix-audio/ClipSynth.h"

#include <algorithm>
#include <cmath>

#include "game/audio/AudioClips.h"

namespace tumblix::audio {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Frequency of a MIDI note number (69 = A4 = 440 Hz), by exact halving and doubling from a
// table of the twelve semitones of the octave above A4.
double NoteHz(int note) {
    static constexpr double kSemitones[12] = {
        440.0,         466.163761518, 493.883301256, 523.251130601, 554.365261954, 587.329535835,
        622.253967444, 659.255113826, 698.456462866, 739.988845423, 783.990871963, 830.609395522};
    // Whole octaves are moved into a power-of-two scale, which multiplies without rounding, until
    // offset is a valid index 0..11. Note 48 starts at -21, takes two steps up to 3 with scale
    // 0.25, and gives 523.25 * 0.25 = 130.81 Hz.
    int offset = note - 69;
    double scale = 1.0;
    while (offset < 0) {
        offset += 12;
        scale *= 0.5;
    }
    while (offset >= 12) {
        offset -= 12;
        scale *= 2.0;
    }
    return kSemitones[offset] * scale;
}

// A reproducible generator for noise and the melody's choices.
struct Lcg {
    std::uint32_t state;
    std::uint32_t Next() {
        // Unsigned arithmetic wraps modulo 2^32, which is well defined, so a given seed yields the
        // same sequence on every platform.
        state = state * 1664525u + 1013904223u;
        return state;
    }
    // Keeps the top 24 bits and divides by 2^24, so the result can be 0 but stays below 1.
    double Unit() { return static_cast<double>(Next() >> 8) / 16777216.0; }  // 0..1
};

// One tone added into `out` from `start` seconds: partials (multiple, weight), a linear attack
// of `attack` seconds, then a decay by `decayPerSecond` (fraction lost per second, applied a
// sample at a time) and a linear release over the last `release` seconds of `length`.
struct Tone {
    // Callers fill these with designated initialisers, which C++ requires in declaration order, so
    // reordering the fields breaks those calls.
    double hz = 440.0;
    double start = 0.0;
    double length = 0.5;
    double gain = 0.3;
    double attack = 0.005;
    double release = 0.05;
    double decayPerSecond = 3.0;
    double glideTo = 0.0;  // end frequency of a sweep; 0 for none
    std::vector<std::pair<double, double>> partials{{1.0, 1.0}};
};

void AddTone(std::vector<double>& out, int rate, const Tone& tone) {
    // Times are cut down to whole samples. Start and length must not be negative, since converting
    // a negative double to an unsigned size is undefined.
    const std::size_t first = static_cast<std::size_t>(tone.start * rate);
    const std::size_t count = static_cast<std::size_t>(tone.length * rate);
    const double dt = 1.0 / rate;
    // Multiplied in once per sample, this compounds to an exponential fall: at 3.0 per second
    // about e^-3, or 5%, of the level is left after one second. It avoids calling an exponent
    // function.
    const double decay = 1.0 - tone.decayPerSecond * dt;
    double level = 1.0;
    double phase = 0.0;
    // The second test cuts off a tone that runs past the buffer, so the buffer's length decides
    // the clip's length.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) * dt;
        double env = level;
        // With an attack of 0 this test fails even at t = 0, so there is no division by zero. With
        // a positive attack the tone begins at exactly zero.
        if (t < tone.attack) env *= t / tone.attack;
        const double left = tone.length - t;
        // The release multiplies the envelope instead of replacing it, so it stays correct when it
        // overlaps the attack or a decay that is already low. The max guards against a slightly
        // negative remainder.
        if (left < tone.release) env *= std::max(0.0, left / tone.release);
        double value = 0.0;
        for (const auto& [multiple, weight] : tone.partials)
            value += weight * ClipSynth::Sine(std::fmod(phase * multiple, kTwoPi));
        out[first + i] += tone.gain * env * value;
        // The frequency is summed into the phase sample by sample, not multiplied by t. That keeps
        // the wave continuous during a sweep and makes the pitch heard at time t equal to hz.
        const double hz =
            tone.glideTo > 0.0 ? tone.hz + (tone.glideTo - tone.hz) * (t / tone.length) : tone.hz;
        phase = std::fmod(phase + kTwoPi * hz * dt, kTwoPi * 64.0);
        level *= decay;
    }
}

std::vector<double> Silence(int rate, double seconds) {
    return std::vector<double>(static_cast<std::size_t>(seconds * rate), 0.0);
}

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Low byte first, as WAV requires, whatever the byte order of the machine. 22050 is 0x5622 and
    // is written as 22 56.
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    // Reads exactly four characters, so the tag must have at least that many; no terminator is
    // written.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

SynthClip Clip(const char* name, const std::vector<double>& samples, int rate, bool eightBit) {
    return SynthClip{name, ClipSynth::EncodeWav(samples, rate, eightBit)};
}

}  // namespace

double ClipSynth::Sine(double phase) {
    // fmod keeps the sign of its first argument, so a negative phase needs one more turn added to
    // land in 0..2pi.
    double x = std::fmod(phase, kTwoPi);
    if (x < 0.0) x += kTwoPi;
    // Into -pi..pi, then into -pi/2..pi/2 by sin(pi - x) = sin(x).
    if (x > kPi) x -= kTwoPi;
    // These folds keep x small enough for the short series below. A phase of 4 became -2.283 above
    // and is folded to -0.858, whose sine is the same, -0.757.
    if (x > kPi / 2.0) x = kPi - x;
    if (x < -kPi / 2.0) x = -kPi - x;
    const double x2 = x * x;
    // Taylor series to x^15: error below 1e-9 on the reduced range.
    double term = x;
    double sum = x;
    for (int n = 1; n <= 7; ++n) {
        // Each term comes from the one before, so no powers or factorials are computed: n = 1
        // divides by 2*3 to give -x^3/6, and n = 2 divides by 4*5 to give x^5/120.
        term *= -x2 / static_cast<double>((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

std::vector<std::uint8_t> ClipSynth::EncodeWav(const std::vector<double>& samples, int rate,
                                               bool eightBit) {
    const std::uint32_t bytesPerSample = eightBit ? 1 : 2;
    const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size()) * bytesPerSample;
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, so it is the 44-byte header less 8,
    // plus the data.
    Put32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    // Size of the format fields that follow, from the PCM code to the bits per sample:
    // 2+2+4+4+2+2.
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<std::uint32_t>(rate));
    Put32(out, static_cast<std::uint32_t>(rate) * bytesPerSample);
    Put16(out, bytesPerSample);
    Put16(out, bytesPerSample * 8);
    PutTag(out, "data");
    Put32(out, dataSize);
    for (double s : samples) {
        // Mixed tones can add up past full scale; without the clamp the narrowing casts below
        // would wrap and turn peaks into loud cracks.
        const double v = std::clamp(s, -1.0, 1.0);
        if (eightBit) {
            // 8-bit WAV samples are unsigned with silence at 128, so -1, 0 and 1 become 1, 128 and
            // 255.
            out.push_back(static_cast<std::uint8_t>(std::lround(128.0 + v * 127.0)));
        } else {
            // 16-bit samples are signed with silence at 0. Scaling by 32767 keeps both +1 and -1
            // inside the range.
            const auto q = static_cast<std::int16_t>(std::lround(v * 32767.0));
            Put16(out, static_cast<std::uint16_t>(q));
        }
    }
    return out;
}

SynthClip ClipSynth::MusicLoop() {
    const int rate = kMusicRate;
    // At 120 beats a minute a beat is 0.5 s and a bar 2 s, so ten bars make 20 s, or 220500
    // samples.
    const double beat = 60.0 / kMusicTempo;
    const double bar = 4.0 * beat;
    std::vector<double> out = Silence(rate, kMusicBars * bar);
    // A calm progression in C major, one chord a bar: C Am F G C Am Dm G F C.
    static constexpr int kRoots[kMusicBars] = {48, 45, 41, 43, 48, 45, 50, 43, 41, 48};
    // Runs parallel to kRoots: entry b lowers the third of bar b's chord from 4 semitones to 3.
    static constexpr bool kMinor[kMusicBars] = {false, true, false, false, false,
                                                true,  true, false, false, false};
    static constexpr int kPentatonic[5] = {0, 2, 4, 7, 9};
    const std::vector<std::pair<double, double>> pluck{{1.0, 1.0}, {2.0, 0.25}, {3.0, 0.08}};
    const std::vector<std::pair<double, double>> round{{1.0, 1.0}, {2.0, 0.12}};
    Lcg rng{20240611u};
    for (int b = 0; b < kMusicBars; ++b) {
        const double t0 = b * bar;
        const int root = kRoots[b];
        const int third = root + (kMinor[b] ? 3 : 4);
        const int fifth = root + 7;
        // Bass on beats 1 and 3.
        for (int k = 0; k < 2; ++k)
            AddTone(out, rate,
                    Tone{.hz = NoteHz(root - 12),
                         .start = t0 + 2 * k * beat,
                         .length = 1.8 * beat,
                         .gain = 0.22,
                         .attack = 0.01,
                         .release = 0.2,
                         .decayPerSecond = 0.6,
                         .partials = round});
        // Arpeggio in eighths: root, third, fifth, octave, fifth, third, ...
        const int arpeggio[8] = {root + 12,  third + 12, fifth + 12, root + 24,
                                 fifth + 12, third + 12, fifth + 12, third + 12};
        // Notes start every 0.25 s and last 0.24 s, so each has finished its release before the
        // next begins.
        for (int k = 0; k < 8; ++k)
            AddTone(out, rate,
                    Tone{.hz = NoteHz(arpeggio[k]),
                         .start = t0 + k * beat * 0.5,
                         .length = beat * 0.48,
                         .gain = 0.10,
                         .attack = 0.004,
                         .release = 0.06,
                         .decayPerSecond = 3.5,
                         .partials = pluck});
        // A melody note on most beats, chosen from the pentatonic scale over the chord.
        for (int k = 0; k < 4; ++k) {
            // A quarter of the beats are rests. A rest uses one random number and a note two, so
            // changing this threshold or the draw order alters the whole melody after that point.
            if (rng.Unit() < 0.25) continue;
            const int step = kPentatonic[rng.Next() % 5];
            // The scale is fixed on C5 and doesn't move with the chord, so the melody uses only
            // 72, 74, 76, 79 and 81.
            const int note = 72 + step;
            AddTone(out, rate,
                    Tone{.hz = NoteHz(note),
                         .start = t0 + k * beat,
                         .length = beat * 0.9,
                         .gain = 0.12,
                         .attack = 0.02,
                         .release = 0.15,
                         .decayPerSecond = 1.5,
                         .partials = round});
        }
    }
    // Every note ends inside the loop, so its end meets its start in silence: no click.
    const std::size_t fade = static_cast<std::size_t>(0.01 * rate);
    // Ramps both ends at once over 110 samples; at i = 0 the gain is 0, so the very first and last
    // samples are exactly silent.
    for (std::size_t i = 0; i < fade; ++i) {
        const double g = static_cast<double>(i) / static_cast<double>(fade);
        out[i] *= g;
        out[out.size() - 1 - i] *= g;
    }
    return Clip(AudioClips::MUSIC_LOOP, out, rate, true);
}

SynthClip ClipSynth::BallPop() {
    std::vector<double> out = Silence(kEffectRate, 0.12);
    // A rising sweep gives the lift its upward feel: the pitch passes 700 Hz halfway, while the
    // decay leaves about a quarter of the level by the end.
    AddTone(out, kEffectRate,
            Tone{.hz = 480.0,
                 .start = 0.0,
                 .length = 0.12,
                 .gain = 0.55,
                 .attack = 0.003,
                 .release = 0.04,
                 .decayPerSecond = 12.0,
                 .glideTo = 920.0,
                 .partials = {{1.0, 1.0}, {2.0, 0.2}}});
    return Clip(AudioClips::BALL_LIFT, out, kEffectRate, false);
}

SynthClip ClipSynth::BallDrop() {
    std::vector<double> out = Silence(kEffectRate, 0.18);
    // The sweep runs downward here, through 480 Hz at the midpoint, and lasts longer than the lift
    // sound.
    AddTone(out, kEffectRate,
            Tone{.hz = 720.0,
                 .start = 0.0,
                 .length = 0.18,
                 .gain = 0.6,
                 .attack = 0.002,
                 .release = 0.06,
                 .decayPerSecond = 9.0,
                 .glideTo = 240.0,
                 .partials = {{1.0, 1.0}, {2.0, 0.15}}});
    return Clip(AudioClips::BALL_DROP, out, kEffectRate, false);
}

SynthClip ClipSynth::TubeChime() {
    std::vector<double> out = Silence(kEffectRate, 0.8);
    // Multiples that are not whole numbers give a metallic, bell-like colour. The highest partial
    // must stay under half the sample rate or it folds back as a false pitch: 5.4 times note 95
    // (1975.5 Hz) is about 10668 Hz, just below 11025.
    const std::vector<std::pair<double, double>> bell{{1.0, 1.0}, {2.76, 0.3}, {5.4, 0.1}};
    AddTone(out, kEffectRate,
            Tone{.hz = NoteHz(88),
                 .start = 0.0,
                 .length = 0.8,
                 .gain = 0.3,
                 .attack = 0.002,
                 .release = 0.2,
                 .decayPerSecond = 3.0,
                 .partials = bell});
    AddTone(out, kEffectRate,
            Tone{.hz = NoteHz(95),
                 .start = 0.08,
                 .length = 0.72,
                 .gain = 0.25,
                 .attack = 0.002,
                 .release = 0.2,
                 .decayPerSecond = 3.0,
                 .partials = bell});
    return Clip(AudioClips::TUBE_COMPLETE, out, kEffectRate, false);
}

SynthClip ClipSynth::WinFanfare() {
    std::vector<double> out = Silence(kEffectRate, 1.3);
    const std::vector<std::pair<double, double>> brass{
        {1.0, 1.0}, {2.0, 0.45}, {3.0, 0.3}, {4.0, 0.15}, {5.0, 0.08}};
    const int notes[4] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int k = 0; k < 4; ++k) {
        const double start = k * 0.13;
        // The first three notes last 0.16 s but start 0.13 s apart, so each overlaps the next by
        // 0.03 s. The last starts at 0.39 s and rings for the remaining 0.91 s.
        const double length = k < 3 ? 0.16 : 1.3 - start;
        AddTone(out, kEffectRate,
                Tone{.hz = NoteHz(notes[k]),
                     .start = start,
                     .length = length,
                     .gain = 0.16,
                     .attack = 0.01,
                     .release = k < 3 ? 0.04 : 0.4,
                     .decayPerSecond = k < 3 ? 2.0 : 1.2,
                     .partials = brass});
    }
    // A C major chord an octave below enters together with the last note. The gains leave
    // headroom: the partial weights sum to 1.98, so that note and the chord peak at no more than
    // (0.16 + 3 * 0.09) * 1.98 = 0.85.
    for (int note : {60, 64, 67})
        AddTone(out, kEffectRate,
                Tone{.hz = NoteHz(note),
                     .start = 0.39,
                     .length = 0.91,
                     .gain = 0.09,
                     .attack = 0.03,
                     .release = 0.4,
                     .decayPerSecond = 1.0,
                     .partials = brass});
    return Clip(AudioClips::LEVEL_WIN, out, kEffectRate, false);
}

SynthClip ClipSynth::ButtonClick() {
    std::vector<double> out = Silence(kEffectRate, 0.05);
    AddTone(out, kEffectRate,
            Tone{.hz = 1700.0,
                 .start = 0.0,
                 .length = 0.05,
                 .gain = 0.45,
                 .attack = 0.001,
                 .release = 0.02,
                 .decayPerSecond = 40.0,
                 .partials = {{1.0, 1.0}, {1.5, 0.3}}});
    Lcg rng{7u};
    const std::size_t tick = static_cast<std::size_t>(0.004 * kEffectRate);
    // Adds 88 samples of noise, about 4 ms, fading linearly to nothing, which gives the click its
    // sharp edge. Unit is stretched from 0..1 to -1..1 so that the noise centres on zero.
    for (std::size_t i = 0; i < tick; ++i)
        out[i] += 0.2 * (rng.Unit() * 2.0 - 1.0) * (1.0 - static_cast<double>(i) / tick);
    return Clip(AudioClips::BUTTON_CLICK, out, kEffectRate, false);
}

SynthClip ClipSynth::PopUpClose() {
    std::vector<double> out = Silence(kEffectRate, 0.22);
    // A falling sweep of more than an octave, with a gentler decay than the ball sounds so that
    // the lower end stays audible.
    AddTone(out, kEffectRate,
            Tone{.hz = 880.0,
                 .start = 0.0,
                 .length = 0.22,
                 .gain = 0.45,
                 .attack = 0.004,
                 .release = 0.08,
                 .decayPerSecond = 6.0,
                 .glideTo = 392.0,
                 .partials = {{1.0, 1.0}, {2.0, 0.1}}});
    return Clip(AudioClips::POPUP_CLOSE, out, kEffectRate, false);
}

SynthClip ClipSynth::Buzz() {
    // Two short low pulses with odd partials: a dull, reedy "no".
    std::vector<double> out = Silence(kEffectRate, 0.24);
    // Pulses start at 0 and 0.12 s and last 0.1 s, leaving a 20 ms gap that separates them to the
    // ear.
    for (int k = 0; k < 2; ++k)
        AddTone(out, kEffectRate,
                Tone{.hz = 140.0,
                     .start = k * 0.12,
                     .length = 0.1,
                     .gain = 0.4,
                     .attack = 0.004,
                     .release = 0.03,
                     .decayPerSecond = 4.0,
                     .partials = {{1.0, 1.0}, {3.0, 0.45}, {5.0, 0.25}, {7.0, 0.12}}});
    return Clip(AudioClips::REFUSED, out, kEffectRate, false);
}

std::vector<SynthClip> ClipSynth::All() {
    // Every call synthesises all the clips again, so a caller that needs them more than once
    // should keep the result.
    return {MusicLoop(),  BallPop(),     BallDrop(),   TubeChime(),
            WinFanfare(), ButtonClick(), PopUpClose(), Buzz()};
}

}  // namespace tumblix::audio
