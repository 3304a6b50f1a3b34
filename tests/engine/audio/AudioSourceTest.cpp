/*
 * Checks when a sound starts, ends, holds and restarts by driving an engine with a clock that
 * hands out fixed steps, so the results don't depend on the speed of the machine. The fixture
 * builds one source and runs frame 0; a test then sets a clip, calls Play, advances with Frames
 * and reads isPlaying between the steps. Where the source can't tell the whole story, the headless
 * backend is asked for its playing count or master volume.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/VirtualClock.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

// The length is passed in and the path is built from the name, so a test chooses any duration
// without a sound file.
std::shared_ptr<const AudioClip> Clip(std::string name, double seconds) {
    return std::make_shared<AudioClip>(name, "/virtual/" + name + ".wav", seconds);
}

class AudioInVirtualTime : public testing::Test {
  protected:
    void SetUp() override {
        source = engine.CreateObject("Speaker")->AddComponent<AudioSource>();
        engine.Tick(0);  // frame 0: the source starts; time stays at 0
    }
    void Frames(long n) {
        // The delta is asked for anew in each frame, so a step set on the clock before the call
        // applies to all n frames.
        for (long i = 0; i < n; ++i) engine.Tick(clock.NextDelta());
    }
    engine::HeadlessAudioBackend& Backend() {
        // The cast is unchecked: it holds only while the engine's audio system runs on the
        // headless backend.
        return static_cast<engine::HeadlessAudioBackend&>(
            engine::AudioSystem::Of(engine).backend());
    }

    engine::Engine engine;
    engine::VirtualClock clock{1.0 / 60.0};
    // Not owned. The pointer dies with its scene object, so it must not be used after that object
    // is destroyed.
    AudioSource* source = nullptr;
};

struct PlayCase {
    std::string name;
    double clipSeconds;
    double step;
    long framesPlaying;  // frames after Play during which isPlaying still holds
};

void PrintTo(const PlayCase& c, std::ostream* os) {
    *os << c.name;
}

class ClipLengths : public AudioInVirtualTime, public testing::WithParamInterface<PlayCase> {};

// A sound plays for its clip's length of unscaled time and ends on the first frame at or
// after start + length.
TEST_P(ClipLengths, EndOnTheFirstFrameAtOrAfterTheirLength) {
    const PlayCase& c = GetParam();
    clock.SetStep(c.step);
    source->SetClip(Clip(c.name, c.clipSeconds));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // With framesPlaying at 0 no frame runs here, and the next check sees the state right after
    // Play.
    Frames(c.framesPlaying);
    EXPECT_TRUE(source->isPlaying()) << "still playing after " << c.framesPlaying << " frames";
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

// The last number is one less than the frame that ends the sound. At 1/60 s, 0.25 s is 15 frames,
// so 14 still play; 0.26 s is 15.6 frames, so the 16th ends it; 0.001 s is over by the first
// frame.
INSTANTIATE_TEST_SUITE_P(Clips, ClipLengths,
                         testing::Values(PlayCase{"quarter", 0.25, 1.0 / 60.0, 14},
                                         PlayCase{"tenth", 0.1, 1.0 / 60.0, 5},
                                         PlayCase{"between_frames", 0.26, 1.0 / 60.0, 15},
                                         PlayCase{"one_second_at_30fps", 1.0, 1.0 / 30.0, 29},
                                         PlayCase{"shorter_than_a_frame", 0.001, 1.0 / 60.0, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(AudioInVirtualTime, TimeScaleDoesNotSlowSoundButPauseHoldsIt) {
    source->SetClip(Clip("music", 0.5));
    source->Play();
    engine::Time::SetTimeScale(0);
    Frames(15);  // 0.25 s of unscaled time while scaled time stands still
    EXPECT_TRUE(source->isPlaying());
    engine::AudioSystem::Of(engine).SetPaused(true);
    // This is 10 s, twenty times the clip's length, so the sound would be long over if the pause
    // didn't stop its time.
    Frames(600);
    EXPECT_TRUE(source->isPlaying()) << "a paused app holds its sounds";
    engine::AudioSystem::Of(engine).SetPaused(false);
    // Half of the 0.5 s was used before the pause, which leaves 15 frames: 14 that still play and
    // one that ends it.
    Frames(14);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioInVirtualTime, LoopingPlaysUntilStoppedAndPlayRestarts) {
    source->SetClip(Clip("loop", 0.1));
    source->SetLoop(true);
    source->Play();
    // Two seconds, or twenty rounds of the 0.1 s clip.
    Frames(120);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    source->SetLoop(false);
    source->Play();
    Frames(4);
    source->Play();  // restarts: a full 0.1 s from now
    // Nine frames after the first Play, past the sixth where that sound would have ended; only the
    // restart keeps it playing.
    Frames(5);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioInVirtualTime, ANewClipStopsTheSoundButTheSameClipDoesNot) {
    auto first = Clip("first", 1.0);
    source->SetClip(first);
    source->Play();
    source->SetClip(first);
    EXPECT_TRUE(source->isPlaying());
    source->SetClip(Clip("second", 1.0));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->clip()->name(), "second");
    source->SetClip(nullptr);
    // The capture has to exist before Play, which is the call that logs the warning.
    engine::LogCapture log;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "without a clip"));
}

TEST_F(AudioInVirtualTime, VolumesAreClampedAndReachTheBackend) {
    source->SetClip(Clip("fx", 1.0));
    source->SetVolume(1.5f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    source->SetVolume(-2.0f);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    source->SetVolume(0.4f);
    source->Play();
    EXPECT_EQ(Backend().PlayingCount(), 1);
    source->SetVolume(0.7f);
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    // No frame runs between this and the next check: the master volume must reach the backend at
    // once.
    engine::AudioListener::SetVolume(0);
    EXPECT_EQ(Backend().masterVolume(), 0.0f);
    EXPECT_TRUE(source->isPlaying()) << "muting the listener does not stop sources";
    engine::AudioListener::SetVolume(3);
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
}

TEST_F(AudioInVirtualTime, SwitchingOffOrDestroyingStopsAndAnInactiveSourceDoesNotPlay) {
    source->SetClip(Clip("fx", 5.0));
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    engine::LogCapture log;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cannot play fx"));

    source->SetEnabled(true);
    source->Play();
    EXPECT_EQ(Backend().PlayingCount(), 1);
    engine.DestroyImmediate(source->gameObject());
    // The source went with its object, so the backend is asked instead of the dangling pointer.
    EXPECT_EQ(Backend().PlayingCount(), 0);
}

TEST_F(AudioInVirtualTime, ManySourcesPlayIndependently) {
    AudioSource* other = engine.CreateObject("Other")->AddComponent<AudioSource>();
    source->SetClip(Clip("short", 0.05));
    other->SetClip(Clip("long", 0.5));
    source->Play();
    other->Play();
    // Three frames are 0.05 s, exactly the short clip's length; the long one needs 30.
    Frames(3);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(other->isPlaying());
}

}  // namespace
