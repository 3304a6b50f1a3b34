#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {
class SceneObject;
}

namespace tumblix {

/// General helpers: templates and pooled objects placed under the UI; player names and
/// nicknames, probability, number and timer texts, colour parsing, version comparison, install
/// source and e-mail. Main thread only.
class VelmoraUtilities {
  public:
    /// An instance of the template at `prefabPath` under `parent` (nullptr: the first canvas),
    /// at local position 0 and scale 1. A missing template throws engine::MissingTemplateError.
    /// Owned by its parent (or the scene).
    static engine::SceneObject* CreateUIPrefab(std::string_view prefabPath,
                                               engine::SceneObject* parent);
    /// As CreateUIPrefab, and both corner offsets of its rectangle set to 0 so that a template
    /// with stretched anchors covers its parent.
    static engine::SceneObject* CreatePopUp(std::string_view prefabPath,
                                            engine::SceneObject* parent);
    /// An object taken from the pool `poolName`, under `parent` (nullptr: the first canvas), at
    /// local position 0 and scale 1; nullptr when the pool does not exist (the pool logs it).
    static engine::SceneObject* CreateUIPrefabWithPool(std::string_view poolName,
                                                       engine::SceneObject* parent);

    /// Consonants of GenerateName, in order ("l" stands twice).
    static constexpr std::array<const char*, 22> consonants = {
        "b", "c", "d", "f", "g", "h",  "j",  "k", "l", "m", "l",
        "n", "p", "q", "r", "s", "sh", "zh", "t", "v", "w", "x"};
    /// Vowels of GenerateName, in order.
    static constexpr std::array<const char*, 7> vowels = {"a", "e", "i", "o", "u", "ae", "y"};
    /// Installer package of the Google Play store.
    static constexpr const char* kGooglePlayInstaller = "com.android.vending";
    /// Installer package of the Amazon app store.
    static constexpr const char* kAmazonStoreInstaller = "com.amazon.venezia";
    /// Platform name the engine reports on Android.
    static constexpr const char* kAndroidPlatform = "Android";

    /// "Player_" + a + "_" + b, a and b drawn by the engine's generator from 1..99999.
    static std::string GenerateRandomPlayerName();
    /// Two names of 4..6 letters each (lengths drawn by the engine's generator), a space between.
    static std::string GenerateNickName();
    /// A name of syllables from the class's own generator: an upper-case consonant and a vowel,
    /// then one lower-case consonant and vowel for each i = 2, 4, ... below `len`.
    static std::string GenerateName(int len);
    /// True when `probability` is at least a whole number drawn from 1..100 by the engine's
    /// generator: 0 or less never, 100 or more always.
    static bool CheckProbability(int probability);
    /// `number` in decimal with "." between groups of three digits: 1234567 gives "1.234.567".
    static std::string ToFormattedThousands(std::int64_t number);
    /// "45min" up to 59 minutes, else "2hr 15min" (hours and minutes cut toward zero).
    static std::string GetTimerText(int minutesLeft);
    /// Colour of a hexadecimal text such as "#FF000080" or "0x00FF00": every "0x" and then
    /// every "#" removed, pairs at 0, 2, 4 red, green, blue, alpha from the pair at 6 when the
    /// rest is exactly 8 characters long (else opaque). Throws std::invalid_argument naming the
    /// text when fewer than six hexadecimal digits are left or a pair read is not hexadecimal.
    static engine::Color HexToColor(std::string_view hex);
    /// True when version v1 is less than v2. Versions are 2 to 4 dot-separated non-negative
    /// integers; a missing build or revision counts lower than any present one. False when
    /// either text is not a version.
    static bool IsVersionLessThan(std::string_view v1, std::string_view v2);
    /// True when version v1 is less than or equal to v2; false when either is not a version.
    static bool IsVersionLessThanOrEqual(std::string_view v1, std::string_view v2);
    /// True on Android when the installer package is the Google Play store's.
    static bool IsDownloadSourceGooglePlay();
    /// True on Android when the installer package is the Amazon app store's.
    static bool IsDownloadSourceAmazonStore();
    /// True when `platform` is Android and `installer` is exactly `store` (the test behind the
    /// two above, given the platform facts).
    static bool IsDownloadSource(std::string_view platform, std::string_view installer,
                                 std::string_view store);
    /// Asks the platform to open "mailto:" + email + "?subject=" + subject, followed by
    /// "&body=" + body when a body is given and not empty. Nothing is escaped.
    static void SendEMail(std::string_view email, std::string_view subject,
                          std::optional<std::string_view> body = std::nullopt);
    /// The text SendEMail opens.
    static std::string MailAddress(std::string_view email, std::string_view subject,
                                   std::optional<std::string_view> body);

  private:
    // The class's own generator, one per engine, seeded from the clock on first use; null
    // without an engine.
    static engine::RandomState* NameRandom();
};

}  // namespace tumblix
