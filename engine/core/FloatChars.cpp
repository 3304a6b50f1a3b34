#include "engine/core/FloatChars.h"

#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {

char* FloatChars::ShortestByPrintf(char* first, char* last, float value) {
    // As std::to_chars: the fewest significant digits that read back as the same float
    // (correctly rounded), written in fixed or scientific form, whichever is shorter (fixed on a
    // tie); a fixed form of a large whole number shows all of its digits exactly.
    const double v = static_cast<double>(value);
    char scientific[64];
    int digits = 1;
    for (; digits <= 9; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, v);
        if (std::strtof(scientific, nullptr) == value) break;
    }
    const char* mark = std::strchr(scientific, 'e');
    const int exponent = mark ? std::atoi(mark + 1) : 0;
    char fixed[64] = {};
    if (exponent >= digits - 1) {
        std::snprintf(fixed, sizeof fixed, "%.0f", v);
    } else {
        std::snprintf(fixed, sizeof fixed, "%.*f", digits - 1 - exponent, v);
    }
    const bool fixedExact = std::strtof(fixed, nullptr) == value;
    const char* text =
        fixedExact && std::strlen(fixed) <= std::strlen(scientific) ? fixed : scientific;
    const std::size_t length = std::strlen(text);
    if (static_cast<std::ptrdiff_t>(length) > last - first) return nullptr;
    std::memcpy(first, text, length);
    return first + length;
}

bool FloatChars::ParseByStrtod(std::string_view text, double& out) {
    // from_chars takes no leading space, no '+' and no hexadecimal form; strtod would.
    if (text.empty() || text.front() == '+' || text.front() == ' ' || text.front() == '\t' ||
        text.front() == '\n' || text.front() == '\r' || text.front() == '\v' ||
        text.front() == '\f')
        return false;
    std::string copy(text);
    if (copy.find_first_of("xX") != std::string::npos) return false;
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = value;
    return true;
}

#if defined(__cpp_lib_to_chars)

char* FloatChars::Shortest(char* first, char* last, float value) {
    auto [end, ec] = std::to_chars(first, last, value);
    return ec == std::errc() ? end : nullptr;
}

bool FloatChars::Parse(std::string_view text, double& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

#else

char* FloatChars::Shortest(char* first, char* last, float value) {
    return ShortestByPrintf(first, last, value);
}

bool FloatChars::Parse(std::string_view text, double& out) {
    return ParseByStrtod(text, out);
}

#endif

}  // namespace engine
