/*
 * Cuts UTF-8 text by code points instead of bytes. Each cut first counts the characters, returns a
 * full copy if the text is short enough, and otherwise turns a character index into a byte offset
 * for substr.
 */
#include "game/util/StringExtensionMethods.h"

#include <stdexcept>

namespace tumblix {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx. In the two-byte character C3 A9, C3 gives false
// and A9 gives true, so counting the false results counts characters.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if (!IsContinuation(c)) ++count;
    return count;
}

// Byte offset at which the character with the given index starts (text size past the end).
std::size_t ByteOffset(std::string_view text, std::size_t characters) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(text[i])) continue;
        if (seen == characters) return i;
        ++seen;
    }
    return text.size();
}

}  // namespace

std::string StringExtensionMethods::Truncate(std::string_view value, int maxLength) {
    if (maxLength < 0) throw std::out_of_range("Truncate: maxLength must not be negative");
    const auto max = static_cast<std::size_t>(maxLength);
    if (CharacterCount(value) <= max) return std::string(value);
    // The text has more than max characters here, so the offset is the start of the first dropped
    // character.
    return std::string(value.substr(0, ByteOffset(value, max)));
}

std::optional<std::string> StringExtensionMethods::Truncate(const std::optional<std::string>& value,
                                                            int maxLength) {
    // Checked before the absent value, so a negative length throws even when there is no text.
    if (maxLength < 0) throw std::out_of_range("Truncate: maxLength must not be negative");
    if (!value) return std::nullopt;
    return Truncate(std::string_view(*value), maxLength);
}

std::string StringExtensionMethods::GetLast(std::string_view source, int tail_length) {
    if (tail_length < 0) throw std::out_of_range("GetLast: tail_length must not be negative");
    const std::size_t length = CharacterCount(source);
    const auto tail = static_cast<std::size_t>(tail_length);
    if (tail >= length) return std::string(source);
    // tail is below length here, so the unsigned subtraction cannot wrap: 5 characters with a tail
    // of 2 start at character 3.
    return std::string(source.substr(ByteOffset(source, length - tail)));
}

}  // namespace tumblix
