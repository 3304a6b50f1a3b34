#include "content/AudioLanguageSettings.h"

#include <algorithm>
#include <string>

#include "content/LocalizedLabels.h"
#include "content/Palette.h"
#include "content/UiParts.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioControllerUI.h"
#include "game/audio/MusicControllerUI.h"
#include "game/localization/LanguageSelectorUI.h"
#include "game/localization/LocalizationConstants.h"
#include "game/presentation/MotionSettings.h"

namespace tumblix {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

// A row: label and switch side by side, at the designed size inside the settings pop-up's
// 900-wide window; the switch is 380 x 90 of an 820-wide row, the label 400 wide.
constexpr float kSwitchHeight = 90.0f;
// The two shares leave a gap between label and switch: a width of 820 gives 380 + 400, so 40 stay
// free.
constexpr float kSwitchShare = 380.0f / 820.0f;
constexpr float kLabelShare = 400.0f / 820.0f;
// 100 - 90 = 10 pixels. SizeOf adds this gap after the switch height is resolved, so it stays 10
// however tall the switches become.
constexpr float kRowGap = AudioLanguageSettings::kRowHeight - kSwitchHeight;

// A stacked row's label line: its font size and a little spacing.
constexpr float kStackedLabelLine = 1.3f;

// The sizes of one row in the current window.
struct RowSize {
    float width;
    float height;
    Vec2 switchSize;
    float labelWidth;
    float labelHeight;
    int labelFont;
    int captionFont;
    bool stacked;
};

RowSize SizeOf(const SettingsRows& rows) {
    const float width = rows.width;
    const float switchHeight = rows.ButtonHeight(kSwitchHeight);
    if (rows.stacked) {
        const float label = static_cast<float>(rows.labelSize) * kStackedLabelLine;
        return {width,
                switchHeight + label + kRowGap,
                {width, switchHeight},
                width,
                label,
                rows.labelSize,
                rows.captionSize,
                true};
    }
    return {width,
            switchHeight + kRowGap,
            {width * kSwitchShare, switchHeight},
            width * kLabelShare,
            switchHeight + kRowGap - 4.0f,
            rows.labelSize,
            rows.captionSize,
            false};
}

constexpr const char* kSoundOnIcon = "\U0001F50A";   // speaker with three sound waves
constexpr const char* kSoundOffIcon = "\U0001F507";  // speaker with a cancellation stroke
constexpr const char* kMusicOnIcon = "\U0001F3B5";   // musical note
constexpr const char* kMusicOffIcon = "\U0001F515";  // bell with a cancellation stroke
constexpr const char* kLanguageIcon = "\U0001F310";  // globe with meridians
constexpr const char* kCalmIcon = "\U0001F422";      // turtle
constexpr const char* kLivelyIcon = "\U0001F407";    // rabbit

SceneObject* Row(engine::Engine& engine, SceneObject* parent, const std::string& name, float y,
                 const char* labelKey, const RowSize& size) {
    SceneObject* row =
        UiParts::Placed(engine, name, parent, {0.5f, 1.0f}, {size.width, size.height}, {0.0f, y});
    // Beside the switch at the left, or above it across the row: one line of the row's width
    // in the regular face, which is narrower than the bold.
    const Vec2 anchor = size.stacked ? Vec2{0.0f, 1.0f} : Vec2{0.0f, 0.5f};
    const float labelY = size.stacked ? -size.labelHeight * 0.5f : 0.0f;
    engine::Text* label = UiParts::AddLabel(
        UiParts::Placed(engine, "Label", row, anchor, {size.labelWidth, size.labelHeight},
                        {size.labelWidth * 0.5f, labelY}),
        labelKey, size.labelFont, Palette::kSettingsLabel, !size.stacked,
        engine::TextAnchor::MiddleLeft);
    label->SetShrinkToFit(true);
    LocalizedLabels::Localize(label, labelKey);
    return row;
}

// One state of a switch: an emoji and the localized "On" or "Off", shown by its controller.
engine::Image* SwitchState(engine::Engine& engine, SceneObject* button, const std::string& name,
                           const char* icon, const char* key, const RowSize& size) {
    const Vec2 kSwitchSize = size.switchSize;
    SceneObject* state = UiParts::Stretched(engine, name, button);
    auto* image = state->AddComponent<engine::Image>();
    image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});  // the state itself draws nothing
    image->SetRaycastTarget(false);
    const float side = std::min(kSwitchSize.y - 30.0f, 60.0f);
    SceneObject* iconObject = UiParts::Placed(engine, "Icon", state, {0.0f, 0.5f}, {side, side},
                                              {side * 0.5f + 20.0f, 0.0f});
    auto* iconImage = iconObject->AddComponent<engine::Image>();
    iconImage->SetSprite(engine::Sprite::Emoji(name + "Icon", icon, static_cast<int>(side)));
    iconImage->SetPreserveAspect(true);
    iconImage->SetRaycastTarget(false);
    const float textWidth = kSwitchSize.x - side - 50.0f;
    engine::Text* caption = UiParts::AddLabel(
        UiParts::Placed(engine, "Caption", state, {1.0f, 0.5f}, {textWidth, kSwitchSize.y},
                        {-textWidth * 0.5f - 10.0f, 0.0f}),
        key, std::max(48, size.captionFont), Color::White(), true);
    caption->SetShrinkToFit(true);
    LocalizedLabels::Localize(caption, key);
    return image;
}

// Where a row's switch stands: at its right, or below its label across the row.
Vec2 SwitchAnchor(const RowSize& size) {
    return size.stacked ? Vec2{1.0f, 0.0f} : Vec2{1.0f, 0.5f};
}
Vec2 SwitchOffset(const RowSize& size) {
    return {-size.switchSize.x * 0.5f,
            size.stacked ? size.switchSize.y * 0.5f + kRowGap * 0.5f : 0.0f};
}

engine::Button* Switch(engine::Engine& engine, SceneObject* row, const char* name, Color color,
                       const RowSize& size) {
    return UiParts::AddButton(engine, name, row, SwitchAnchor(size), size.switchSize,
                              SwitchOffset(size), "", "", color, nullptr);
}

}  // namespace

float AudioLanguageSettings::RowHeight(const SettingsRows& rows) {
    return SizeOf(rows).height;
}

void AudioLanguageSettings::AddRows(engine::Engine& engine, SceneObject* parent, float top,
                                    const SettingsRows& rows) {
    const RowSize size = SizeOf(rows);
    const float rowHeight = size.height;
    // Sound: the switch of CommonData.isSoundEnabled.
    SceneObject* soundRow =
        Row(engine, parent, "SoundRow", -top, LocalizationConstants::UI_SETTINGS_SOUND, size);
    engine::Button* sound = Switch(engine, soundRow, kSoundButton, Palette::kSwitchButton, size);
    auto* audio = sound->gameObject()->AddComponent<AudioControllerUI>();
    audio->onImage = SwitchState(engine, sound->gameObject(), "SoundOn", kSoundOnIcon,
                                 LocalizationConstants::UI_SETTINGS_ON, size);
    audio->offImage = SwitchState(engine, sound->gameObject(), "SoundOff", kSoundOffIcon,
                                  LocalizationConstants::UI_SETTINGS_OFF, size);
    sound->onClick().AddListener([ref = engine::Ref<AudioControllerUI>(audio)] {
        if (ref) ref->ToggleSound();
    });

    // Music: its own switch, stored apart from the sound switch.
    SceneObject* musicRow = Row(engine, parent, "MusicRow", -top - rowHeight,
                                LocalizationConstants::UI_SETTINGS_MUSIC, size);
    engine::Button* music = Switch(engine, musicRow, kMusicButton, Palette::kSwitchButton, size);
    auto* musicUI = music->gameObject()->AddComponent<MusicControllerUI>();
    musicUI->onImage = SwitchState(engine, music->gameObject(), "MusicOn", kMusicOnIcon,
                                   LocalizationConstants::UI_SETTINGS_ON, size);
    musicUI->offImage = SwitchState(engine, music->gameObject(), "MusicOff", kMusicOffIcon,
                                    LocalizationConstants::UI_SETTINGS_OFF, size);
    music->onClick().AddListener([ref = engine::Ref<MusicControllerUI>(musicUI)] {
        if (ref) ref->ToggleMusic();
    });

    // Language: the next active language at each click, in its own words.
    SceneObject* languageRow = Row(engine, parent, "LanguageRow", -top - 2.0f * rowHeight,
                                   LocalizationConstants::UI_SETTINGS_LANGUAGE, size);
    engine::Button* language =
        UiParts::AddButton(engine, kLanguageButton, languageRow, SwitchAnchor(size),
                           size.switchSize, SwitchOffset(size), "English", kLanguageIcon,
                           Palette::kLanguageButton, nullptr, size.captionFont);
    auto* selector = language->gameObject()->AddComponent<LanguageSelectorUI>();
    selector->languageLabel = LocalizedLabels::LocalizeChild(
        language->gameObject(), "Caption",
        std::string(LocalizationConstants::UI_LANGUAGE_BASE) + "English");
    language->onClick().AddListener([ref = engine::Ref<LanguageSelectorUI>(selector)] {
        if (ref) ref->SelectNextLanguage();
    });

    // Reduce motion: its own preferences key; the switch shows the stored state.
    SceneObject* motionRow = Row(engine, parent, "MotionRow", -top - 3.0f * rowHeight,
                                 LocalizationConstants::UI_SETTINGS_REDUCE_MOTION, size);
    engine::Button* motion =
        Switch(engine, motionRow, kReduceMotionButton, Palette::kSwitchButton, size);
    const engine::Ref<engine::Image> calmOn(
        SwitchState(engine, motion->gameObject(), "MotionOn", kCalmIcon,
                    LocalizationConstants::UI_SETTINGS_ON, size));
    const engine::Ref<engine::Image> calmOff(
        SwitchState(engine, motion->gameObject(), "MotionOff", kLivelyIcon,
                    LocalizationConstants::UI_SETTINGS_OFF, size));
    auto show = [calmOn, calmOff](bool reduced) {
        if (calmOn && calmOn->gameObject()) calmOn->gameObject()->SetActive(reduced);
        if (calmOff && calmOff->gameObject()) calmOff->gameObject()->SetActive(!reduced);
    };
    show(MotionSettings::IsReduced());
    motion->onClick().AddListener([show] {
        const bool reduced = !MotionSettings::IsReduced();
        MotionSettings::SetReduced(reduced);
        show(reduced);
    });
}

}  // namespace tumblix
