/*
 * Places UI objects and turns names, numbers, colours, versions and mail fields into texts or
 * values, as static helpers. The creation methods share one fallback parent and one reset of
 * position and scale. Random draws come from two sources: the engine's shared generator for player
 * numbers, name lengths and probability, and a generator kept on the engine for the letters of
 * names. Both version comparisons rest on one parser, and both store checks on one platform test.
 */
#include "game/util/VelmoraUtilities.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/pool/Pools.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tumblix {

namespace {

// Null when there is no default canvas; the creation methods then pass a null parent on.
engine::SceneObject* FirstCanvas() {
    engine::Canvas* canvas = engine::Canvas::Default();
    return canvas ? canvas->gameObject() : nullptr;
}

void PlaceAtOrigin(engine::SceneObject* object) {
    object->SetLocalScale({1.0f, 1.0f, 1.0f});
    object->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

}  // namespace

engine::SceneObject* VelmoraUtilities::CreateUIPrefab(std::string_view prefabPath,
                                                      engine::SceneObject* parent) {
    engine::SceneObject* object =
        engine::Templates::Instantiate(prefabPath, parent ? parent : FirstCanvas());
    PlaceAtOrigin(object);
    return object;
}

engine::SceneObject* VelmoraUtilities::CreatePopUp(std::string_view prefabPath,
                                                   engine::SceneObject* parent) {
    engine::SceneObject* object = CreateUIPrefab(prefabPath, parent);
    engine::RectTransform rect(object);
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
    return object;
}

engine::SceneObject* VelmoraUtilities::CreateUIPrefabWithPool(std::string_view poolName,
                                                              engine::SceneObject* parent) {
    engine::SceneObject* object = engine::Pools::Take(poolName, parent ? parent : FirstCanvas());
    // An unknown pool gives null, which PlaceAtOrigin would dereference. The reset runs on every
    // take, so position and scale do not depend on what an earlier user of the object left.
    if (object) PlaceAtOrigin(object);
    return object;
}

namespace {

// A version of 2 to 4 components; absent build and revision are -1, below every present one.
std::optional<std::array<long long, 4>> ParseVersion(std::string_view text) {
    // The arrays compare element by element from the left, so "1.2" becomes {1, 2, -1, -1} and
    // sorts below "1.2.0", which is {1, 2, 0, -1}.
    std::array<long long, 4> parts = {-1, -1, -1, -1};
    std::size_t count = 0, start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part =
            text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
        // An empty part rejects "", "1..2" and "1.2."; the count test stops a fifth part before it
        // is written past the array; ten digits at most keep the sum below from overflowing.
        if (part.empty() || part.size() > 10 || count == 4) return std::nullopt;
        long long value = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        // Ten digits can still exceed a 32-bit signed integer: 9999999999 passes the length test
        // and is refused here.
        if (value > 2147483647) return std::nullopt;
        parts[count++] = value;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (count < 2) return std::nullopt;
    return parts;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Each search resumes at the place of the last cut. `what` must not be empty: an empty text is
// found again at the same place and the loop would not end.
void RemoveAll(std::string& text, std::string_view what) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

}  // namespace

namespace {

// The name generator of one engine, hung on it as a service.
struct NameGenerator {
    engine::RandomState random{static_cast<int>(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()))};
};

}  // namespace

// The first call on an engine creates the generator and later calls continue its sequence, so
// successive names are not reseeded. The engine's service owns it; callers only borrow the
// pointer.
engine::RandomState* VelmoraUtilities::NameRandom() {
    engine::Engine* current = engine::Engine::Current();
    return current ? &current->GetOrAddService<NameGenerator>().random : nullptr;
}

std::string VelmoraUtilities::GenerateRandomPlayerName() {
    // The upper bound of Range is exclusive, here and in the other draws.
    const int a = engine::Random::Range(1, 100000);
    const int b = engine::Random::Range(1, 100000);
    return "Player_" + std::to_string(a) + "_" + std::to_string(b);
}

std::string VelmoraUtilities::GenerateNickName() {
    // Length 4 gives two syllables, while 5 and 6 both give three, because GenerateName advances
    // in steps of two.
    const int first = engine::Random::Range(4, 7);
    const int second = engine::Random::Range(4, 7);
    return GenerateName(first) + " " + GenerateName(second);
}

std::string VelmoraUtilities::GenerateName(int len) {
    NameGenerator loose;  // without an engine to keep one on: a generator for this name only
    engine::RandomState* kept = NameRandom();
    engine::RandomState& random = kept ? *kept : loose.random;
    // Every entry is equally likely, so "l", listed twice among 22 consonants, comes up twice as
    // often as the others.
    auto pick = [&random](const auto& list) {
        return std::string(
            list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))]);
    };
    std::string name = pick(consonants);
    // The whole entry is raised, so a name starting with "sh" begins "SH". The arithmetic relies
    // on the list holding only a to z.
    for (char& c : name) c = static_cast<char>(c - 'a' + 'A');
    name += pick(vowels);
    // The first syllable is already written, so a `len` of 2 or less still returns one syllable.
    for (int i = 2; i < len; i += 2) {
        name += pick(consonants);
        name += pick(vowels);
    }
    return name;
}

bool VelmoraUtilities::CheckProbability(int probability) {
    // For 30 the draws 1 to 30 succeed and 31 to 100 fail, a chance of 30 in 100.
    return probability >= engine::Random::Range(1, 101);
}

std::string VelmoraUtilities::ToFormattedThousands(std::int64_t number) {
    // Digits of the magnitude, taken unsigned so the most negative number works too.
    std::uint64_t magnitude =
        number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    const std::string digits = std::to_string(magnitude);
    std::string out = number < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A dot goes in where the digits still to come form whole groups: in 1234567 before index
        // 1 (six left) and index 4 (three left). The test on i keeps 123 from starting with a dot.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return out;
}

std::string VelmoraUtilities::GetTimerText(int minutesLeft) {
    const int hours = minutesLeft / 60;
    const int minutes = minutesLeft % 60;
    // Exactly 60 takes the longer form and reads "1hr 0min".
    if (minutesLeft <= 59) return std::to_string(minutes) + "min";
    return std::to_string(hours) + "hr " + std::to_string(minutes) + "min";
}

engine::Color VelmoraUtilities::HexToColor(std::string_view hex) {
    std::string text(hex);
    RemoveAll(text, "0x");
    RemoveAll(text, "#");
    auto pair = [&](std::size_t at) {
        // A pair reaching past the end counts as not hexadecimal, so short texts and bad digits
        // raise the same error, which quotes the text as it was passed in.
        const int high = at + 1 < text.size() ? HexDigit(text[at]) : -1;
        const int low = at + 1 < text.size() ? HexDigit(text[at + 1]) : -1;
        if (high < 0 || low < 0)
            throw std::invalid_argument("HexToColor: \"" + std::string(hex) +
                                        "\" is not a hexadecimal colour");
        return high * 16 + low;
    };
    const int r = pair(0), g = pair(2), b = pair(4);
    // "#FF000080" leaves eight characters, so alpha is 8 * 16 + 0 = 128, about 0.5 after the
    // division by 255.
    const int a = text.size() == 8 ? pair(6) : 255;
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

bool VelmoraUtilities::IsVersionLessThan(std::string_view v1, std::string_view v2) {
    const auto a = ParseVersion(v1), b = ParseVersion(v2);
    // Parts compare as numbers, so "1.9" is less than "1.10". A false result does not prove v1 is
    // the higher or equal one, since an unreadable version gives false too.
    return a && b && *a < *b;
}

bool VelmoraUtilities::IsVersionLessThanOrEqual(std::string_view v1, std::string_view v2) {
    const auto a = ParseVersion(v1), b = ParseVersion(v2);
    return a && b && *a <= *b;
}

bool VelmoraUtilities::IsDownloadSource(std::string_view platform, std::string_view installer,
                                        std::string_view store) {
    return platform == kAndroidPlatform && installer == store;
}

bool VelmoraUtilities::IsDownloadSourceGooglePlay() {
    return IsDownloadSource(engine::App::Platform(), engine::App::InstallerPackageName(),
                            kGooglePlayInstaller);
}

bool VelmoraUtilities::IsDownloadSourceAmazonStore() {
    return IsDownloadSource(engine::App::Platform(), engine::App::InstallerPackageName(),
                            kAmazonStoreInstaller);
}

std::string VelmoraUtilities::MailAddress(std::string_view email, std::string_view subject,
                                          std::optional<std::string_view> body) {
    std::string address = "mailto:" + std::string(email) + "?subject=" + std::string(subject);
    // The subject part is written even when empty, so "&body=" can rely on "?" having opened the
    // query.
    if (body && !body->empty()) address += "&body=" + std::string(*body);
    return address;
}

void VelmoraUtilities::SendEMail(std::string_view email, std::string_view subject,
                                 std::optional<std::string_view> body) {
    engine::App::OpenURL(MailAddress(email, subject, body));
}

}  // namespace tumblix
