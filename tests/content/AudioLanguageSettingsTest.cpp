/*
 * Plays the game through simulated clicks and checks that the sound, music and language switches
 * reach the saved settings, the playing audio and the visible labels. Each test first calls
 * StartGame, which rebuilds the engine, loads the first scene and runs frames until the board
 * exists; only then do the managers, labels and buttons that the tests look up exist. From there
 * Click presses an object and runs one frame, Label reads a caption back, and the manager
 * singletons give the state behind the screen. Steps within a test build on each other, so their
 * order matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/AudioLanguageSettings.h"
#include "content/GameContent.h"
#include "content/LoadingScene.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "game/analytics/LogManager.h"
#include "game/audio/AudioClips.h"
#include "game/audio/AudioManager.h"
#include "game/core/CommonData.h"
#include "game/core/DataManager.h"
#include "game/core/GameRunDesc.h"
#include "game/localization/LocalizationManager.h"
#include "game/presentation/RateUsPopUp.h"
#include "game/progress/GameManager.h"
#include "game/startup/InitializeGame.h"
#include "services/ads/AdService.h"
#include "services/ads/FakeAdService.h"
#include "services/ads/HouseAdCards.h"
#include "services/social/SocialLoginScreen.h"
#include "tests/harness/EngineFixture.h"
#include "tests/harness/PointerDriver.h"

namespace tumblix::test {
namespace {

using engine::SystemLanguage;

/// The whole game from its first scene on the shipped resources, up to the board of level 1.
class AudioLanguageSettingsTest : public EngineFixture {
  protected:
    /// The settings pop-up in the game scene (its root, named after its template).
    static constexpr const char* kPopUp = "Canvas/SettingsPopUp";

    /// Starts the game on a device of `language` and runs to the first frames of the board.
    void StartGame(SystemLanguage language) {
        // The language must be set before Restart, which takes the description away by move. The
        // ad service and the run description are installed on the restarted engine, before LoadNow
        // starts the scene that leads to the board.
        engine::EngineDesc desc = TestEngineDesc(TUMBLIX_SOURCE_DIR "/resources");
        desc.app.language = language;
        Restart(std::move(desc));
        services::ads::AdService::Install(engine(), ads);
        GameRunDesc::Install(engine(), {.loadingDurationSeconds = 0.0f});
        GameContent::RegisterScenes();
        ASSERT_TRUE(engine::Scenes::LoadNow(LoadingScene::kSceneName));
        // LoadNow brings up only the loading scene, so frames have to run until the board's
        // controller is there. The manager's activity is tested first, so that Instance() is not
        // dereferenced too early.
        ASSERT_TRUE(AdvanceUntil(
            [] {
                return GameManager::IsManagerActive() && GameManager::Instance()->gameController;
            },
            10.0));
        AdvanceSeconds(0.5);
    }

    // Text of the object at `path`. A missing object fails the test here; an object without a Text
    // gives an empty string, which then fails the caller's comparison with the expected caption.
    std::string Label(const std::string& path) {
        engine::SceneObject* object = engine().Find(path);
        EXPECT_NE(object, nullptr) << path;
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string();
    }

    // Presses the named object and runs one frame, so that the effects of the click can be checked
    // on return. Anything that opens or closes with an effect needs further time from the caller.
    void Click(const std::string& name) {
        engine::SceneObject* object = engine().Find(name);
        ASSERT_NE(object, nullptr) << name;
        pointer.Click(object);
        Tick();
    }

    // Valid only after StartGame, since both the manager and its data are dereferenced unchecked.
    CommonData& Common() { return *DataManager::Instance()->GetData<CommonData>(); }

    // Held by the fixture, so the service exists before StartGame installs it and is kept across
    // the engine restart.
    std::shared_ptr<services::ads::FakeAdService> ads =
        std::make_shared<services::ads::FakeAdService>();
    PointerDriver pointer{harness()};
};

TEST_F(AudioLanguageSettingsTest, EveryButtonPlaysTheClick) {
    StartGame(SystemLanguage::English);
    AudioManager* audio = AudioManager::Instance();
    // The loop below dereferences this source for each case, so the test ends here without it.
    ASSERT_TRUE(audio->buttonEffect);
    struct Case {
        const char* name;
        std::function<void()> open;  // puts the button up (none: it is up already)
        std::string button;          // path from a root
    };
    engine::Engine& owner = engine();
    // The order counts: the screens opened by the earlier rows stay up until the last row destroys
    // them to uncover the gear.
    const Case cases[] = {
        {"a rating star", [] { RateUsPopUp::CreateRateUsPopUp(); }, "RateStar3"},
        {"the interstitial's close",
         [&owner] { services::ads::HouseAdCards::BuildInterstitial(owner, nullptr); },
         "HouseAd_Interstitial/Card/AdCloseButton"},
        {"the rewarded video's skip",
         [&owner] {
             // BuildRewarded takes the address of a label pointer to fill in; the test has no use
             // for the label itself.
             engine::Text* countdown = nullptr;
             services::ads::HouseAdCards::BuildRewarded(owner, nullptr, &countdown);
         },
         "HouseAd_Rewarded/Card/AdSkipButton"},
        {"the log-in's cancel",
         [&owner] {
             services::social::SocialLoginScreen::Build(owner, "Alex", false, nullptr, nullptr);
         },
         "SocialLoginScreen/Card/LoginCancelButton"},
        {"the settings gear",
         [&owner] {
             // The screens above go, so the gear is the topmost thing under the pointer.
             for (const char* root : {"HouseAd_Interstitial", "HouseAd_Rewarded",
                                      "SocialLoginScreen", "Canvas/RateUsPopUp"})
                 if (engine::SceneObject* up = owner.Find(root)) owner.Destroy(up);
         },
         "Canvas/SettingsButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.open) c.open();
        AdvanceSeconds(0.6);  // the screen is up and any opening effect is over
        // Silences the source first, so that a click sound left from the previous row cannot pass
        // for this one.
        audio->buttonEffect->Stop();
        // Looked up only now, because the button may have been created by open() just above.
        engine::SceneObject* button = engine().Find(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        pointer.Click(button);
        Tick();
        EXPECT_TRUE(audio->buttonEffect->isPlaying());
        EXPECT_EQ(audio->buttonEffect->clip()->name(), AudioClips::BUTTON_CLICK);
    }
}

TEST_F(AudioLanguageSettingsTest, WithTheSoundOffTheMusicRowSaysNoMusicPlays) {
    StartGame(SystemLanguage::English);
    Click("SettingsButton");
    AdvanceSeconds(0.6);
    // A missing object counts as not shown. As each step checks both MusicOn and MusicOff, exactly
    // one of them has to be visible, and a wrong path cannot pass unnoticed.
    const auto shows = [this](const char* state) {
        engine::SceneObject* object =
            engine().Find(std::string(kPopUp) + "/Window/AudioOptions/MusicRow/" +
                          AudioLanguageSettings::kMusicButton + "/" + state);
        return object != nullptr && object->activeSelf();
    };
    struct Step {
        const char* press;  // the switch pressed
        bool musicOnShown;
    };
    // MusicOn shows only while sound and music are both on. From both on, the presses give: sound
    // off, hidden; sound on, shown; music off, hidden; sound off, hidden; sound on but music still
    // off, hidden; music on, shown.
    for (const Step step : {Step{AudioLanguageSettings::kSoundButton, false},
                            Step{AudioLanguageSettings::kSoundButton, true},
                            Step{AudioLanguageSettings::kMusicButton, false},
                            Step{AudioLanguageSettings::kSoundButton, false},
                            Step{AudioLanguageSettings::kSoundButton, false},
                            Step{AudioLanguageSettings::kMusicButton, true}}) {
        Click(step.press);
        Tick();
        EXPECT_EQ(shows("MusicOn"), step.musicOnShown) << step.press;
        EXPECT_NE(shows("MusicOff"), step.musicOnShown) << step.press;
    }
}

// No switch is pressed here: the device language alone must select the active language and the
// captions, and the music must already be playing.
TEST_F(AudioLanguageSettingsTest, TheStartUpBringsUpTheLanguageAndTheSound) {
    StartGame(SystemLanguage::Japanese);
    ASSERT_TRUE(LocalizationManager::IsManagerActive());
    EXPECT_EQ(LocalizationManager::Instance()->activeLanguageKey, SystemLanguage::Japanese);
    EXPECT_EQ(Label("Canvas/MoveCounter/Caption"), "手数");
    EXPECT_EQ(Label("Canvas/LevelLabel"), "レベル 1");
    ASSERT_TRUE(AudioManager::IsManagerActive());
    AudioManager* audio = AudioManager::Instance();
    EXPECT_TRUE(audio->enabled());
    EXPECT_TRUE(audio->IsReady());
    ASSERT_NE(audio->MusicSource(), nullptr);
    EXPECT_TRUE(audio->MusicSource()->isPlaying());
    EXPECT_EQ(audio->MusicSource()->clip()->name(), AudioClips::MUSIC_LOOP);
}

TEST_F(AudioLanguageSettingsTest, TheSwitchesOfThePanelChangeLanguageSoundAndMusic) {
    StartGame(SystemLanguage::English);
    EXPECT_EQ(Label("Canvas/MoveCounter/Caption"), "MOVES");
    EXPECT_EQ(engine().Find(kPopUp), nullptr);  // closed until opened
    Click("SettingsButton");
    AdvanceSeconds(0.5);  // past the opening effect
    ASSERT_NE(engine().Find(kPopUp), nullptr);

    // English is followed by German in the language list: every open label changes at once.
    Click(AudioLanguageSettings::kLanguageButton);
    EXPECT_EQ(LocalizationManager::Instance()->activeLanguageKey, SystemLanguage::German);
    // The choice is stored as the language's name, not as a number.
    EXPECT_EQ(engine::Prefs::GetString(LocalizationManager::kSelectedLanguageKey), "German");
    EXPECT_EQ(Label("Canvas/MoveCounter/Caption"), "ZÜGE");
    EXPECT_EQ(Label("Canvas/Controls/RestartButton/Caption"), "Neustart");
    EXPECT_EQ(Label(std::string(kPopUp) + "/Window/Title"), "Einstellungen");
    EXPECT_EQ(
        Label(std::string(kPopUp) + "/Window/AudioOptions/LanguageRow/LanguageButton/Caption"),
        "Deutsch");
    EXPECT_EQ(Label(std::string(kPopUp) + "/Window/SettingsOptions/ContinueButton/Caption"),
              "Weiter");
    EXPECT_EQ(Label(std::string(kPopUp) + "/Window/SocialOptions/ShareButton/Caption"),
              "Mit Freunden teilen");
    EXPECT_EQ(Label(std::string(kPopUp) + "/Window/SocialOptions/FacebookLoginButton/Caption"),
              "Mit Facebook anmelden");

    Click(AudioLanguageSettings::kSoundButton);
    EXPECT_FALSE(Common().isSoundEnabled);
    EXPECT_FALSE(AudioManager::Instance()->IsSoundEnabled());
    // Sound off is checked in three places: the saved data, the manager and the listener's volume.
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    Click(AudioLanguageSettings::kSoundButton);
    EXPECT_TRUE(Common().isSoundEnabled);
    EXPECT_TRUE(AudioManager::Instance()->MusicSource()->isPlaying());

    Click(AudioLanguageSettings::kMusicButton);
    // The default of 1 makes a missing key read as on, so 0 proves that the switch wrote the
    // setting.
    EXPECT_EQ(engine::Prefs::GetInt(AudioManager::kMusicEnabledKey, 1), 0);
    EXPECT_FALSE(AudioManager::Instance()->MusicSource()->isPlaying());
    // The music switch must leave the sound setting alone.
    EXPECT_TRUE(Common().isSoundEnabled);

    // Closing plays the audio manager's close clip.
    const auto closeClipPlays = [] {
        // Searches the sources by clip name, as the test does not know which one plays the effect;
        // empty entries and sources without a clip are skipped.
        for (const auto& source : AudioManager::Instance()->EffectSources())
            if (source && source->isPlaying() && source->clip() &&
                source->clip()->name() == AudioClips::POPUP_CLOSE)
                return true;
        return false;
    };
    // Checked before the press as well, so that the clip found afterwards must come from closing.
    EXPECT_FALSE(closeClipPlays());
    Click("ContinueButton");
    EXPECT_TRUE(closeClipPlays());
    // The clip is checked one frame after the press, while it still sounds; the pop-up itself gets
    // a second to disappear.
    AdvanceSeconds(1.0);
    EXPECT_EQ(engine().Find(kPopUp), nullptr);
}

}  // namespace
}  // namespace tumblix::test
