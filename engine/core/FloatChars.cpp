#include "engine/core/FloatChars.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {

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
    // The fewest significant digits that read back as the same float; correctly rounded digits
    // of that length are the ones std::to_chars picks.
    char buffer[64];
    int length = 0;
    for (int digits = 1; digits <= 9; ++digits) {
        length = std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    if (length <= 0 || length > last - first) return nullptr;
    std::memcpy(first, buffer, static_cast<std::size_t>(length));
    return first + length;
}

bool FloatChars::Parse(std::string_view text, double& out) {
    // from_chars takes no leading space, no '+' and no hexadecimal prefix; strtod would.
    if (text.empty() || text.front() == '+' || text.front() == ' ' || text.front() == '\t' ||
        text.front() == '\n')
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

#endif

}  // namespace engine
