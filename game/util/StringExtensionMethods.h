#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tumblix {

/// Cutting strings. Lengths count characters (Unicode code points of the UTF-8 text), so a cut
/// never splits a character.
class StringExtensionMethods {
  public:
    /// `value` unchanged when it is not longer than `maxLength` characters, else its first
    /// `maxLength` characters. Throws std::out_of_range when `maxLength` is negative.
    static std::string Truncate(std::string_view value, int maxLength);
    /// Truncate of a C string (plain string literals pick this overload).
    static std::string Truncate(const char* value, int maxLength) {
        return Truncate(std::string_view(value), maxLength);
    }
    /// Truncate of a std::string.
    static std::string Truncate(const std::string& value, int maxLength) {
        return Truncate(std::string_view(value), maxLength);
    }
    /// As above; an absent value stays absent.
    static std::optional<std::string> Truncate(const std::optional<std::string>& value,
                                               int maxLength);
    /// The last `tail_length` characters when `tail_length` is less than the length of
    /// `source`, else `source` unchanged. Throws std::out_of_range when `tail_length` is negative.
    static std::string GetLast(std::string_view source, int tail_length);
};

}  // namespace tumblix
