#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace tumblix::levels {

/// The 64-bit FNV-1a hash, used to pin the bytes of a generated level file.
class Fnv1a {
  public:
    /// Hash of `bytes`.
    static constexpr std::uint64_t Hash64(std::string_view bytes) {
        std::uint64_t hash = 0xcbf29ce484222325ull;
        for (char c : bytes) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 0x100000001b3ull;
        }
        return hash;
    }
    /// The hash as 16 lower-case hexadecimal digits.
    static std::string Hex(std::uint64_t hash) {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
        return text;
    }
};

}  // namespace tumblix::levels
