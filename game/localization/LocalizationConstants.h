/*
 * Names the keys under which translated texts are looked up, so that code can refer to a string by
 * identifier instead of repeating the literal. The values are dotted paths that run from a general
 * area to a single label. Some are complete keys, while those ending in a dot are prefixes that
 * need a suffix before they can match a table entry. Nothing here checks a key against a table:
 * Translation::GetLocalizedString returns an unknown key unchanged, so a mismatch appears as raw
 * key text.
 */
#pragma once

namespace tumblix {

/// Key names declared for translation tables. The game's labels take their keys from the scene
/// data; the UI_GAME_, UI_LOADING_, UI_SETTINGS_ and UI_TUTORIAL_ keys are this game's own.
struct LocalizationConstants {
    // The trailing dot belongs to the value, so a suffix is appended without another one. These
    // are plain C strings: turn one into a std::string before using +, and compare contents rather
    // than pointers.
    static constexpr const char* UI_BASE = "ui.";
    static constexpr const char* UI_POPUP_BASE = "ui.popup.";
    static constexpr const char* UI_CARINFO_BASE = "ui.carinfo.";
    // Ends in a dot although its name lacks BASE, so it is a prefix and not a key that can be
    // looked up as it stands.
    static constexpr const char* UI_MAPSELECTION_TITLE = "ui.mapselection.title.";
    static constexpr const char* UI_RESUME_RIBBON_READY = "ui.ribbon.resume.ready";
    static constexpr const char* UI_RESUME_RIBBON_SET = "ui.ribbon.resume.set";
    static constexpr const char* UI_RESUME_RIBBON_GO = "ui.ribbon.resume.go";
    static constexpr const char* UI_POPUP_BANK_COINPACK = "ui.popup.bank.coinpack";
    static constexpr const char* UI_POPUP_LEVEL_COMPLETED_TITLE = "ui.popup.levelcompleted.title";
    static constexpr const char* UI_POPUP_LEVEL_FAILED_TITLE = "ui.popup.levelfailed.title";
    // Also a prefix, unlike the two title keys above it: a reason's own suffix has to follow the
    // dot.
    static constexpr const char* UI_POPUP_LEVEL_FAILED_REASON = "ui.popup.levelfailed.reason.";
    static constexpr const char* UI_TWEEN_BASE = "ui.tween.";
    static constexpr const char* UI_TWEEN_DRAWBLOCKER = "ui.tween.drawblocker";
    static constexpr const char* UI_TWEEN_MULTIPLEDRAW = "ui.tween.multipledraw";
    static constexpr const char* UI_TWEEN_CHANGE_NAME_LENGTH = "ui.tween.changename.legth";
    static constexpr const char* UI_TWEEN_CHANGE_NAME_TAKENBYOTHER =
        "ui.tween.changename.takenbyother";
    static constexpr const char* UI_TWEEN_DRAW_LIMIT_REACHED = "ui.tween.drawlimitreached";
    static constexpr const char* UI_TWEEN_LEVEL_COMING_SOON = "ui.tween.comingsoon.level";
    static constexpr const char* UI_CONFIRMATION_POPUP_CONTINUE = "ui.popup.confirmation.continue";
    static constexpr const char* UI_CONFIRMATION_POPUP_RESTART = "ui.popup.confirmation.restart";
    static constexpr const char* UI_INFORMATION_POPUP_DAILY_CHALLENGE_COMPLETED =
        "ui.popup.information.dailychallengecomplete";
    static constexpr const char* UI_INFORMATION_POPUP_ALREADY_CONNECTED =
        "ui.popup.information.alreadyconnected";
    static constexpr const char* UI_INFORMATION_POPUP_FEATURE_NOT_AVAILABLE =
        "ui.popup.information.featurenotavailable";
    // Equals UI_CARINFO_BASE followed by "price", but is spelled out in full; changing the prefix
    // constant does not change this key, so both need editing together.
    static constexpr const char* UI_CARINFO_PRICE = "ui.carinfo.price";
    static constexpr const char* UI_FUEL_LOW = "ui.gamescene.lowfuel";
    static constexpr const char* UI_FUEL_IS_OVER = "ui.gamescene.fuelisover";

    // This game's labels.
    static constexpr const char* UI_LOADING_SUBTITLE = "ui.loading.subtitle";
    static constexpr const char* UI_LOADING_VERSION = "ui.loading.version";
    static constexpr const char* UI_GAME_LEVEL = "ui.game.level";
    static constexpr const char* UI_GAME_MOVES = "ui.game.moves";
    static constexpr const char* UI_GAME_RESTART = "ui.game.restart";
    static constexpr const char* UI_GAME_UNDO = "ui.game.undo";
    static constexpr const char* UI_GAME_HINT = "ui.game.hint";
    // The capital M is part of the key. The text must stay identical to the Key in the tables and
    // in scene data, so renaming it here alone would break the lookup.
    static constexpr const char* UI_GAME_NEXT_MOVE = "ui.game.nextMove";
    static constexpr const char* UI_SETTINGS_TITLE = "ui.settings.title";
    static constexpr const char* UI_SETTINGS_SOUND = "ui.settings.sound";
    static constexpr const char* UI_SETTINGS_MUSIC = "ui.settings.music";
    static constexpr const char* UI_SETTINGS_LANGUAGE = "ui.settings.language";
    static constexpr const char* UI_SETTINGS_REDUCE_MOTION = "ui.settings.reduceMotion";
    static constexpr const char* UI_SETTINGS_ON = "ui.settings.on";
    static constexpr const char* UI_SETTINGS_OFF = "ui.settings.off";
    static constexpr const char* UI_SETTINGS_CLOSE = "ui.settings.close";
    static constexpr const char* UI_TUTORIAL_STEP1 = "ui.tutorial.step1";
    static constexpr const char* UI_TUTORIAL_STEP2 = "ui.tutorial.step2";
    /// Prefix of a language's own name: "ui.language." + the enumeration name.
    static constexpr const char* UI_LANGUAGE_BASE = "ui.language.";
};

}  // namespace tumblix
