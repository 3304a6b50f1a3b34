#pragma once

#include <string_view>

namespace engine {

/// Floating-point text conversions in the exact form of std::to_chars / std::from_chars, also on
/// standard libraries that lack their floating-point overloads (the libc++ of emscripten 3.1),
/// where the C library's printf and strtod give the same results.
class FloatChars {
  public:
    /// Writes the shortest digits that read back as exactly `value` into [first, last) and
    /// returns the end of the text, or nullptr when it does not fit. No terminating NUL.
    static char* Shortest(char* first, char* last, float value);
    /// Reads all of `text` as a decimal number (no leading space or sign '+', as from_chars).
    /// False when `text` is empty, is not entirely a number, or overflows.
    static bool Parse(std::string_view text, double& out);

    /// Shortest() through the C library: the fewest significant digits that read back as the
    /// same float. Used where std::to_chars is missing; compared with it in the tests.
    static char* ShortestByPrintf(char* first, char* last, float value);
    /// Parse() through strtod, refusing what from_chars refuses.
    static bool ParseByStrtod(std::string_view text, double& out);
};

}  // namespace engine
