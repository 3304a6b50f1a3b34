/*
 * Drives the audio manager through simulated frames with the shipped clips and checks its sources,
 * volumes and stored switches. SetUp waits for the data store, because the sound setting lives in
 * its common data; each test then calls Start, which configures the manager and ticks once.
 * Effects take sources by a running counter, music fades toward a target volume, and sound and
 * music have separate switches. The button components flip these switches and report each change
 * as a custom event, which a logger registered in SetUp collects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "game/analytics/LogManager.h"
#include "game/analytics/LoggerBase.h"
#include "game/audio/AudioClips.h"
#include "game/audio/AudioControllerUI.h"
#include "game/audio/AudioManager.h"
#include "game/audio/MusicControllerUI.h"
#include "game/core/CommonData.h"
#include "game/core/DataManager.h"
#include "tests/harness/EngineFixture.h"

namespace tumblix::test {
namespace {

// Lengths of the shipped clips used below, seconds.
constexpr double kPopSeconds = 0.12;
// Time checks allow for whole frames, since a change can only be noticed on a frame.
constexpr double kFrame = 1.0 / 60.0;

class EventNames : public LoggerBase {
  public:
    EventNames() : LoggerBase("EventNames") {}
    void LogCustom(std::string_view eventName, const LogParameters*) override {
        names.emplace_back(eventName);
    }
    std::vector<std::string> names;
};

/// The data store ready on an in-memory store and the shipped clips; the audio manager is
/// started by each test with the settings it needs.
class AudioManagerTest : public EngineFixture {
  protected:
    AudioManagerTest() : EngineFixture(TestEngineDesc(TUMBLIX_SOURCE_DIR "/resources")) {}

    void SetUp() override {
        // Registered before anything is created, so that no event is missed. The fixture keeps its
        // own shared pointer to read the names later.
        LogManager::AddLogger(events);
        engine().CreateObject("_DataManager")->AddComponent<DataManager>();
        // Common() dereferences the instance and its data without a check, so a store that never
        // gets ready has to end the test here.
        ASSERT_TRUE(AdvanceUntil([] { return DataManager::Instance()->IsReady(); }));
    }

    CommonData& Common() { return *DataManager::Instance()->GetData<CommonData>(); }

    AudioManager* Start(int capacity = AudioManager::kDefaultEffectCapacity,
                        std::vector<std::string> preload = {AudioClips::BALL_LIFT,
                                                            AudioClips::BALL_DROP}) {
        auto* manager = engine().CreateObject("_AudioManager")->AddComponent<AudioManager>();
        // All settings are made before the tick below, which starts the manager; the sources and
        // bindings are created from them at that point.
        manager->SetEffectCapacity(capacity);
        manager->backgroundMusic = AudioClips::MUSIC_LOOP;
        manager->buttonClickSound = AudioClips::BUTTON_CLICK;
        manager->autoStartBgMusic = true;
        manager->preloadEffectList = std::move(preload);
        Tick();
        // EXPECT is needed here: the ASSERT macros return without a value and don't compile in a
        // function that returns a pointer.
        EXPECT_TRUE(manager->IsReady());
        return manager;
    }

    // A missing source or clip gives an empty string, so a comparison fails with a readable
    // message and doesn't crash.
    static std::string ClipName(const engine::AudioSource* source) {
        return source && source->clip() ? source->clip()->name() : std::string();
    }

    std::shared_ptr<EventNames> events = std::make_shared<EventNames>();
};

TEST_F(AudioManagerTest, StartMakesEverySourceBindsTheClipsAndPlaysTheMusic) {
    AudioManager* audio = Start(4);
    EXPECT_EQ(audio->EffectSources().size(), 4u);
    // Four effect sources, one for the music and one for the button click make six on the same
    // object.
    EXPECT_EQ(audio->gameObject()->GetComponents<engine::AudioSource>().size(), 6u);
    EXPECT_TRUE(audio->MusicSource()->isPlaying());
    EXPECT_TRUE(audio->MusicSource()->loop());
    EXPECT_EQ(ClipName(audio->EffectSources()[0].get()), AudioClips::BALL_LIFT);
    EXPECT_EQ(ClipName(audio->EffectSources()[1].get()), AudioClips::BALL_DROP);
    EXPECT_EQ(ClipName(audio->buttonEffect.get()), AudioClips::BUTTON_CLICK);
    EXPECT_FLOAT_EQ(audio->MusicVolumeTarget(), AudioManager::kStartMusicVolume);
}

// The music started at the start loops: it still plays after its clip's length.
TEST_F(AudioManagerTest, TheMusicStartedAtTheStartLoops) {
    AudioManager* audio = Start(4);
    ASSERT_TRUE(audio->MusicSource()->isPlaying());
    AdvanceSeconds(audio->MusicSource()->clip()->length() + 1.0);
    EXPECT_TRUE(audio->MusicSource()->isPlaying());
}

TEST_F(AudioManagerTest, WithSoundOffAtStartTheSourcesAreMadeButNothingIsBound) {
    // Has to be changed before Start, because the manager looks at the setting while starting.
    Common().isSoundEnabled = false;
    AudioManager* audio = Start(3);
    EXPECT_EQ(audio->EffectSources().size(), 3u);
    EXPECT_FALSE(audio->MusicSource()->clip());
    EXPECT_FALSE(audio->MusicSource()->isPlaying());
    EXPECT_FALSE(audio->buttonEffect->clip());
    EXPECT_FLOAT_EQ(audio->MusicVolumeTarget(), AudioManager::kStartMusicVolume);
    audio->PlayAudioEffect(AudioClips::BALL_DROP);
    // A counter of 0 shows that the effect was dropped before it took a source.
    EXPECT_EQ(audio->EffectCounter(), 0);
}

TEST_F(AudioManagerTest, EffectsTakeTheSourceAtTheCounterWhichTheReleaseLowers) {
    AudioManager* audio = Start();
    audio->PlayAudioEffect(AudioClips::BALL_LIFT);      // 0.12 s
    audio->PlayAudioEffect(AudioClips::TUBE_COMPLETE);  // 0.8 s
    audio->PlayAudioEffect(AudioClips::LEVEL_WIN);      // 1.3 s
    EXPECT_EQ(audio->EffectCounter(), 3);
    EXPECT_EQ(ClipName(audio->EffectSources()[0].get()), AudioClips::BALL_LIFT);
    EXPECT_EQ(ClipName(audio->EffectSources()[1].get()), AudioClips::TUBE_COMPLETE);
    EXPECT_EQ(ClipName(audio->EffectSources()[2].get()), AudioClips::LEVEL_WIN);

    const double started = engine::Time::timeAsDouble();
    // The shortest clip ends first and lowers the counter from 3 to 2. The counter is a plain
    // count and doesn't say which source became free: here source 0 has finished, while 2 is the
    // index used next.
    ASSERT_TRUE(AdvanceUntil([&] { return audio->EffectCounter() == 2; }, 1.0));
    // At 1/60 s per frame, 0.12 s is 7.2 frames, so the end is first seen on the eighth frame, at
    // about 0.133 s. That is less than one frame late, which the tolerance covers.
    EXPECT_NEAR(engine::Time::timeAsDouble() - started, kPopSeconds, kFrame + 1e-6);

    // The next effect goes to source 2, replacing the fanfare still playing there.
    audio->PlayAudioEffect(AudioClips::BALL_DROP);
    EXPECT_EQ(ClipName(audio->EffectSources()[2].get()), AudioClips::BALL_DROP);
    EXPECT_EQ(audio->EffectCounter(), 3);
}

TEST_F(AudioManagerTest, EffectsBeyondTheCapacityAndMissingClipsAreDropped) {
    AudioManager* audio = Start(2, {});
    // An unknown clip must not use up a source, or the two effects below wouldn't both fit.
    audio->PlayAudioEffect("NoSuchClip");
    EXPECT_EQ(audio->EffectCounter(), 0);
    audio->PlayAudioEffect(AudioClips::BALL_LIFT);
    audio->PlayAudioEffect(AudioClips::BALL_DROP);
    // With both sources counted as taken, the third effect is dropped. Source 1 keeps BALL_DROP,
    // so nothing already playing is replaced.
    audio->PlayAudioEffect(AudioClips::TUBE_COMPLETE);
    EXPECT_EQ(audio->EffectCounter(), 2);
    EXPECT_EQ(ClipName(audio->EffectSources()[1].get()), AudioClips::BALL_DROP);
}

struct VolumeCase {
    const char* name;
    float asked;
    float played;
};

class EffectVolumeTest : public AudioManagerTest,
                         public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(EffectVolumeTest, IsClampedOrTakenFromTheSetting) {
    AudioManager* audio = Start();
    audio->effectVolume = 0.7f;
    audio->PlayAudioEffect(AudioClips::BALL_DROP, GetParam().asked);
    EXPECT_FLOAT_EQ(audio->EffectSources()[0]->volume(), GetParam().played);
}

// Only -1 selects the manager's own effectVolume, 0.7 here. Other values are clamped to the range
// 0 to 1, so -0.5 plays at 0 and doesn't fall back to the setting.
INSTANTIATE_TEST_SUITE_P(Cases, EffectVolumeTest,
                         ::testing::Values(VolumeCase{"MinusOneMeansTheSetting", -1.0f, 0.7f},
                                           VolumeCase{"AboveOne", 1.5f, 1.0f},
                                           VolumeCase{"BelowZero", -0.5f, 0.0f},
                                           VolumeCase{"InRange", 0.25f, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioManagerTest, TheMusicFadeEndsExactlyOnItsTarget) {
    AudioManager* audio = Start();
    engine::AudioSource* music = audio->MusicSource();
    // From volume 1 toward 0.4 by a frame's share (1/60) each frame: ln(12) / ln(60/59) frames.
    const double started = engine::Time::timeAsDouble();
    // The exact float comparison is intended: a fade that only came closer and closer would never
    // meet it.
    ASSERT_TRUE(AdvanceUntil([&] { return music->volume() == 0.4f; }, 5.0));
    // The distance to cover is 0.6, and a twelfth of it is 0.05, where the fade jumps to its
    // target. ln(12) is about 2.485 and ln(60/59) about 0.0168, which gives 147.9 and so 148
    // frames, or roughly 2.47 s.
    EXPECT_NEAR(engine::Time::timeAsDouble() - started, 148 * kFrame, 2 * kFrame);
    audio->SetBGMusicVolume(1.0f);
    // After 30 frames about 0.6 of the distance is left, which puts the volume near 0.64, well
    // between both limits.
    AdvanceSeconds(0.5);
    EXPECT_GT(music->volume(), 0.4f);
    EXPECT_LT(music->volume(), 1.0f);
    ASSERT_TRUE(AdvanceUntil([&] { return music->volume() == 1.0f; }, 5.0));
}

TEST_F(AudioManagerTest, MuteUnbindsEverythingAndUnmuteBindsAndPlaysAgain) {
    AudioManager* audio = Start();
    audio->MuteAudio(true);
    EXPECT_FALSE(audio->IsSoundEnabled());
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_FALSE(audio->MusicSource()->clip());
    EXPECT_FALSE(audio->EffectSources()[0]->clip());
    EXPECT_FALSE(audio->buttonEffect->clip());
    audio->PlayAudioEffect(AudioClips::BALL_DROP);
    EXPECT_EQ(audio->EffectCounter(), 0);

    // No frame passes between the call and the checks, so binding the clips and restarting the
    // music have to happen inside MuteAudio.
    audio->MuteAudio(false);
    EXPECT_TRUE(audio->IsSoundEnabled());
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_TRUE(audio->MusicSource()->isPlaying());
    EXPECT_EQ(ClipName(audio->EffectSources()[0].get()), AudioClips::BALL_LIFT);
    EXPECT_EQ(ClipName(audio->buttonEffect.get()), AudioClips::BUTTON_CLICK);
}

TEST_F(AudioManagerTest, APreloadListLongerThanTheCapacityLeavesTheClickUnbound) {
    // Three clips meet two sources: the first two are bound in order and the third finds no place.
    // The button click then stays without a clip, although Start has set buttonClickSound.
    AudioManager* audio =
        Start(2, {AudioClips::BALL_LIFT, AudioClips::BALL_DROP, AudioClips::TUBE_COMPLETE});
    EXPECT_EQ(ClipName(audio->EffectSources()[1].get()), AudioClips::BALL_DROP);
    EXPECT_FALSE(audio->buttonEffect->clip());
}

TEST_F(AudioManagerTest, TheSoundButtonTogglesStoresAndReportsEachChange) {
    AudioManager* audio = Start();
    auto* button = engine().CreateObject("SoundButton")->AddComponent<AudioControllerUI>();
    auto* on = engine().CreateObject("On", button->gameObject())->AddComponent<engine::Image>();
    auto* off = engine().CreateObject("Off", button->gameObject())->AddComponent<engine::Image>();
    button->onImage = on;
    button->offImage = off;
    // Gives the new component time to start and set its icons before they are checked.
    AdvanceFrames(2);
    EXPECT_TRUE(on->gameObject()->activeSelf());
    EXPECT_FALSE(off->gameObject()->activeSelf());

    // The cast is valid only while the fixture runs on the in-memory store; another back end would
    // make it undefined behaviour.
    auto& prefs = static_cast<engine::MemoryPrefs&>(engine::Prefs::Backend());
    // Compared as a difference, because setting up may already have saved.
    const int savesBefore = prefs.SaveCount();
    button->ToggleSound();
    EXPECT_FALSE(Common().isSoundEnabled);
    // Saved at once: the stored record says so before any pause or quit.
    EXPECT_EQ(prefs.SaveCount(), savesBefore + 1);
    EXPECT_NE(
        engine::Prefs::GetString(DataManager::kCommonDataKey).find("\"isSoundEnabled\":false"),
        std::string::npos)
        << engine::Prefs::GetString(DataManager::kCommonDataKey);
    EXPECT_FALSE(audio->IsSoundEnabled());
    EXPECT_FALSE(on->gameObject()->activeSelf());
    EXPECT_TRUE(off->gameObject()->activeSelf());
    button->ToggleSound();
    EXPECT_TRUE(Common().isSoundEnabled);
    EXPECT_TRUE(audio->MusicSource()->isPlaying());
    // The suffix is the state after the toggle: the first press turns the sound off and reports
    // False.
    EXPECT_EQ(events->names, (std::vector<std::string>{"ToggleAudio_False", "ToggleAudio_True"}));
}

TEST_F(AudioManagerTest, AMuteIconAloneShowsTheState) {
    Start();
    auto* button = engine().CreateObject("SoundButton")->AddComponent<AudioControllerUI>();
    auto* mute = engine().CreateObject("Mute", button->gameObject())->AddComponent<engine::Image>();
    auto* on = engine().CreateObject("On", button->gameObject())->AddComponent<engine::Image>();
    button->muteIcon = mute;
    button->onImage = on;
    AdvanceFrames(2);
    // The mute icon works the other way round from the on image: it is hidden while the sound is
    // on.
    EXPECT_FALSE(mute->gameObject()->activeSelf());
    button->ToggleSound();
    EXPECT_TRUE(mute->gameObject()->activeSelf());
    EXPECT_TRUE(on->gameObject()->activeSelf());  // not touched while a mute icon is set
}

TEST_F(AudioManagerTest, TheMusicSwitchStopsOnlyTheMusicAndIsStoredApart) {
    AudioManager* audio = Start();
    auto* button = engine().CreateObject("MusicButton")->AddComponent<MusicControllerUI>();
    AdvanceFrames(2);
    button->ToggleMusic();
    EXPECT_FALSE(audio->MusicSource()->isPlaying());
    // The fallback is 1, so reading 0 proves that the switch was really stored.
    EXPECT_EQ(engine::Prefs::GetInt(AudioManager::kMusicEnabledKey, 1), 0);
    EXPECT_TRUE(Common().isSoundEnabled);
    audio->PlayAudioEffect(AudioClips::BALL_DROP);
    EXPECT_EQ(audio->EffectCounter(), 1);
    // Sound off and on again keeps the music off.
    audio->MuteAudio(true);
    audio->MuteAudio(false);
    EXPECT_FALSE(audio->MusicSource()->isPlaying());
    button->ToggleMusic();
    EXPECT_TRUE(audio->MusicSource()->isPlaying());
    EXPECT_EQ(events->names, (std::vector<std::string>{"ToggleMusic_False", "ToggleMusic_True"}));
}

TEST_F(AudioManagerTest, AStoredMusicSwitchKeepsTheMusicSilentFromTheStart) {
    // Stored before Start, since the manager has to find the switch when it starts.
    engine::Prefs::SetInt(AudioManager::kMusicEnabledKey, 0);
    AudioManager* audio = Start();
    EXPECT_FALSE(audio->IsMusicEnabled());
    EXPECT_FALSE(audio->MusicSource()->isPlaying());
    // A direct request to play has to respect the switch too, not just the automatic start.
    audio->PlayBackgroundMusic(AudioClips::MUSIC_LOOP);
    EXPECT_FALSE(audio->MusicSource()->isPlaying());
}

}  // namespace
}  // namespace tumblix::test
