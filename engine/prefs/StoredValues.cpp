/*
 * Reads typed preferences and repairs entries that have the wrong type or lie out of range. Each
 * reader looks the key up in the backend and returns a usable value directly. Otherwise it calls
 * RecoverUnreadable, which keeps the raw value as text under a derived key, then replaces or
 * deletes the entry, logs and saves. The key helpers choose that derived name so that the same bad
 * value is not stored twice.
 */
#include "engine/prefs/StoredValues.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "engine/core/FloatChars.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace engine {

namespace {

// The first copy has the bare suffix and later ones add their number, so n = 2 ends in ".2".
// IsKeptCopyKey parses this same form, so the two must change together.
std::string CopyKey(std::string_view key, int n) {
    std::string copy(key);
    copy.append(kKeptCopySuffix);
    if (n > 1) copy.append(".").append(std::to_string(n));
    return copy;
}

// The pointer leads into the backend's own storage, so take what is needed from it before changing
// that key.
const PrefsValue* FindInStore(std::string_view key) {
    return Prefs::Backend().Find(key);
}

std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    quoted.append(text).push_back('"');
    return quoted;
}

}  // namespace

// Walks the numbered names in order and stops at the first free one, or returns an empty string
// when a copy with the same text is met first. If "a" is kept under the first name and raw is "b",
// the second name is returned when free. With all names taken by other texts, the last name is
// returned and the caller overwrites that copy.
std::string KeptCopyName(
    std::string_view name, std::string_view raw,
    const std::function<std::optional<std::string>(const std::string&)>& kept) {
    for (int n = 1; n <= kKeptCopyLimit; ++n) {
        const std::string copy = CopyKey(name, n);
        const std::optional<std::string> text = kept(copy);
        if (!text) return copy;
        if (*text == raw) return {};
    }
    return CopyKey(name, kKeptCopyLimit);
}

std::string KeptCopyKey(std::string_view key, std::string_view raw,
                        const std::function<const PrefsValue*(std::string_view)>& find) {
    return KeptCopyName(key, raw, [&](const std::string& copy) -> std::optional<std::string> {
        const PrefsValue* value = find(copy);
        if (value == nullptr) return std::nullopt;
        const auto* text = std::get_if<std::string>(value);
        // A copy that is no text holds something else: not free, and never the same.
        if (text) return *text;
        // The leading NUL keeps a number apart from its own digits: an int 5 stored under a copy
        // name does not match the raw text "5".
        std::string other(1, '\0');
        other.append(PrefsValueText(*value));
        return other;
    });
}

// Accepts a non-empty key followed by the suffix, alone or with a dot and digits. ".2" passes as a
// tail, while "." and ".2x" do not. Searching from the right means a copy of a copy is judged by
// its last suffix.
bool IsKeptCopyKey(std::string_view key) {
    const std::size_t at = key.rfind(kKeptCopySuffix);
    if (at == std::string_view::npos || at == 0) return false;
    const std::string_view tail = key.substr(at + kKeptCopySuffix.size());
    if (tail.empty()) return true;
    return tail.size() >= 2 && tail[0] == '.' &&
           std::all_of(tail.begin() + 1, tail.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string PrefsValueText(const PrefsValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const int* number = std::get_if<int>(&value)) return std::to_string(*number);
    char digits[32];
    const char* end = FloatChars::Shortest(digits, digits + sizeof digits, std::get<float>(value));
    return end ? std::string(digits, static_cast<std::size_t>(end - digits)) : std::string();
}

// The order matters: the raw text is copied out and kept under its own key before the entry is
// overwritten or deleted, and one Save at the end covers both changes. The result tells whether
// that save succeeded; the readers below ignore it and return their value anyway.
bool RecoverUnreadable(const Unreadable& what, std::optional<PrefsValue> replacement) {
    std::string where = "nothing was stored";
    if (const PrefsValue* stored = FindInStore(what.key)) {
        const std::string raw = PrefsValueText(*stored);
        const std::string copy = KeptCopyKey(what.key, raw, FindInStore);
        if (copy.empty()) {
            where = "kept earlier";
        } else {
            Prefs::SetString(copy, raw);
            where = "kept under " + Quoted(copy);
        }
    }
    // An empty replacement removes the entry, so the next read finds nothing and takes its
    // default.
    if (replacement) {
        Prefs::Backend().Set(what.key, std::move(*replacement));
    } else {
        Prefs::DeleteKey(what.key);
    }
    Log::Exception(what.who, what.operation,
                   what.why + "; the raw value of " + Quoted(what.key) + " is " + where +
                       " and defaults are saved");
    return Prefs::Save();
}

// Both bounds are inclusive, and an absent key gives the default without writing anything. An
// out-of-range integer becomes the default, not the nearest bound: 12 in 0..10 with default 5
// returns and stores 5.
int ReadStoredInt(std::string_view key, int defaultValue, int min, int max, std::string_view who) {
    const PrefsValue* stored = FindInStore(key);
    if (stored == nullptr) return defaultValue;
    const int* number = std::get_if<int>(stored);
    if (number != nullptr && *number >= min && *number <= max) return *number;
    const int value = defaultValue;
    // Built before the recovery call because number points into the entry which that call
    // replaces.
    const std::string why = number ? "the integer " + std::to_string(*number) + " under " +
                                         Quoted(key) + " is outside " + std::to_string(min) + ".." +
                                         std::to_string(max)
                                   : "the value under " + Quoted(key) + " is not an integer";
    RecoverUnreadable({.key = key, .who = who, .operation = "Load", .why = why}, value);
    return value;
}

// A stored int is accepted and converted, and the entry stays an int when it is in range. Unlike
// integers, an out-of-range number is clamped: 1.5 in 0..1 returns and stores 1.
float ReadStoredFloat(std::string_view key, float defaultValue, float min, float max,
                      std::string_view who) {
    const PrefsValue* stored = FindInStore(key);
    if (stored == nullptr) return defaultValue;
    std::optional<float> number;
    if (const float* f = std::get_if<float>(stored)) number = *f;
    if (const int* i = std::get_if<int>(stored)) number = static_cast<float>(*i);
    if (number && *number >= min && *number <= max) return *number;
    // NaN fails both range comparisons and std::clamp could not bring it into range, so it takes
    // the default just as text does.
    const bool usable = number && !std::isnan(*number);
    const float value = usable ? std::clamp(*number, min, max) : defaultValue;
    const std::string why = usable ? "the number " + PrefsValueText(*stored) + " under " +
                                         Quoted(key) + " is out of range"
                                   : "the value under " + Quoted(key) + " is not a number";
    RecoverUnreadable({.key = key, .who = who, .operation = "Load", .why = why}, value);
    return value;
}

std::string ReadStoredText(std::string_view key, std::string_view defaultValue,
                           std::string_view who) {
    const PrefsValue* stored = FindInStore(key);
    if (stored == nullptr) return std::string(defaultValue);
    if (const auto* text = std::get_if<std::string>(stored)) return *text;
    // The entry is deleted rather than set to the default, so a later read with another default
    // gets that one.
    RecoverUnreadable({.key = key,
                       .who = who,
                       .operation = "Load",
                       .why = "the value under " + Quoted(key) + " is a number, not text"},
                      std::nullopt);
    return std::string(defaultValue);
}

}  // namespace engine
