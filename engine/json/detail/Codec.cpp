#include "engine/json/detail/Codec.h"

#include <array>
#include <charconv>
#include <string_view>

#include "engine/core/FloatChars.h"

namespace engine::json::detail {

const char* KindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a fractional number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "a value of another kind";
    }
}

bool SameKey(std::string_view a, std::string_view b, KeyMatch match) {
    if (a.size() != b.size()) return false;
    if (match == KeyMatch::Exact) return a == b;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

double ShortestFloat(float value) {
    // The shortest digits that read back as this float, taken as a double: the writer then
    // prints those digits instead of the float's full binary expansion.
    std::array<char, 64> digits{};
    char* end = FloatChars::Shortest(digits.data(), digits.data() + digits.size(), value);
    if (end == nullptr) return value;
    double shortest = 0.0;
    if (!FloatChars::Parse(std::string_view(digits.data(), end - digits.data()), shortest))
        return value;
    // Keep exactness above all: if rounding the double back ever missed the float, write the
    // float's exact value instead.
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

void AppendValue(std::string& out, const Json& value) {
    out += WriteText(value);
}

void AppendString(std::string& out, std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
            // Escapes and bytes outside ASCII: the document writer's own rules.
            AppendValue(out, Json(std::string(text)));
            return;
        }
    }
    out.push_back('"');
    out.append(text);
    out.push_back('"');
}

namespace {

// Appends the decimal digits of an integer; one digit (the usual play count or star count)
// without the conversion.
template <class Integer>
void AppendDigits(std::string& out, Integer value) {
    if (value >= 0 && value <= 9) {
        out.push_back(static_cast<char>('0' + value));
        return;
    }
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

}  // namespace

void AppendInteger(std::string& out, long long value) {
    AppendDigits(out, value);
}

void AppendUnsigned(std::string& out, unsigned long long value) {
    AppendDigits(out, value);
}

void Reader::Fail(const std::string& problem) const {
    throw FieldError(options_.source, Path(), problem);
}

void Reader::Expected(const char* what, const Json& found) const {
    Fail(std::string("expected ") + what + ", found " + KindName(found));
}

std::string Reader::Path() const {
    std::string path;
    for (const Step& step : path_) {
        if (step.isIndex) {
            path += '[';
            path += std::to_string(step.index);
            path += ']';
        } else {
            if (!path.empty()) path += '.';
            path += step.key;
        }
    }
    return path;
}

}  // namespace engine::json::detail
