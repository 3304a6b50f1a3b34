#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace tumblix {

/// Makes pronounceable random names (vowels and consonants alternating) and writes them to the
/// log; a developer's tool bound to a control.
class RandomNicknameGenerator final : public engine::Component {
  public:
    static constexpr std::string_view vowels = "aeiouy";
    static constexpr std::string_view consonants = "bcdfghjklmnpqrstvwxz";
    static constexpr int kMinLength = 8;
    static constexpr int kMaxLength = 11;

    /// Writes "Generate --> Length:<n>  Result:<name>" (error level) for a name of 8 to 11.
    void GenerateRandomName();
    /// A name of `length` characters; the first kind is chosen at random, then kinds alternate.
    std::string Generate(int length);
    /// A random character of `vowels` or of `consonants`.
    char GetChar(bool vowel);
};

}  // namespace tumblix
