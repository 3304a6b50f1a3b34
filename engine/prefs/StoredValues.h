#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsValue.h"

// One rule for every stored value that cannot be read, whoever owns its key: keep the raw text
// aside under a copy key, put the defaults (or what of the value could be read) in its place,
// save at once and say so in one error line naming the key. The typed reads below apply it to
// plain values; the data store applies it to its records.
namespace engine {

/// Copies kept per key: "<key>.corrupt", "<key>.corrupt.2", ... "<key>.corrupt.3".
inline constexpr int kKeptCopyLimit = 3;
/// Suffix of the first copy key.
inline constexpr std::string_view kKeptCopySuffix = ".corrupt";

/// The name under which to keep `raw`, an unreadable value of `name` (a store key or a file
/// path), given what is kept already (`kept` gives the text under a copy name, or none when
/// that name is free): the first free copy name; once all are taken the last is replaced, so
/// the earliest copies (the player's data before any reset) stay. Empty when a copy holds
/// `raw` already (the same damage seen again).
std::string KeptCopyName(std::string_view name, std::string_view raw,
                         const std::function<std::optional<std::string>(const std::string&)>& kept);

/// KeptCopyName over store values (`find` gives the value under a key, or nullptr); a copy
/// that is not text never equals `raw`.
std::string KeptCopyKey(std::string_view key, std::string_view raw,
                        const std::function<const PrefsValue*(std::string_view)>& find);

/// True when `key` is one of the copy keys KeptCopyKey gives.
bool IsKeptCopyKey(std::string_view key);

/// The text of a stored value of any type, as kept aside and logged.
std::string PrefsValueText(const PrefsValue& value);

/// A stored value its reader cannot use.
struct Unreadable {
    /// The store key; required.
    std::string_view key;
    /// Class and operation of the reader, for the log line ("DataManager", "LoadData").
    std::string_view who;
    std::string_view operation;
    /// What is wrong with the value.
    std::string why;
};

/// Applies the rule: keeps the current raw value of `what.key` (when there is one) under its copy
/// key, stores `replacement` under the key (removes the key when none), saves, and logs one
/// error line: "<who> :: <operation> :: Exception --> <why>; the raw value of "<key>" is kept
/// under "<copy key>" and defaults are saved". Returns false when the save failed (logged by the
/// store; the changes stay pending for the next save).
bool RecoverUnreadable(const Unreadable& what, std::optional<PrefsValue> replacement);

/// The integer under `key`: `defaultValue` when absent; a value of another type or an integer
/// outside [min, max] (a switch stored as 7) is recovered with the default.
int ReadStoredInt(std::string_view key, int defaultValue, int min, int max, std::string_view who);

/// The float under `key`, as ReadStoredInt (an integer value is read as its float; NaN counts as
/// unreadable).
float ReadStoredFloat(std::string_view key, float defaultValue, float min, float max,
                      std::string_view who);

/// The text under `key`: `defaultValue` when absent; a number is recovered (the key removed, so
/// the owner's own default applies from now on).
std::string ReadStoredText(std::string_view key, std::string_view defaultValue,
                           std::string_view who);

}  // namespace engine
