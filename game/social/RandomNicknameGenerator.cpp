/*
 * Builds names by switching between two letter sets, with each choice drawn from engine::Random.
 */
#include "game/social/RandomNicknameGenerator.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace tumblix {

void RandomNicknameGenerator::GenerateRandomName() {
    // The upper bound is exclusive, so the added 1 lets kMaxLength itself occur.
    const int length = engine::Random::Range(kMinLength, kMaxLength + 1);
    const std::string name = Generate(length);
    engine::Log::Error("Generate --> Length:" + std::to_string(length) + "  Result:" + name);
}

std::string RandomNicknameGenerator::Generate(int length) {
    std::string name;
    bool vowel = engine::Random::Range(0, 2) == 0;
    // A length of 0 or less gives an empty name; length 4 starting on a consonant could give
    // "bado".
    for (int i = 0; i < length; ++i) {
        name += GetChar(vowel);
        vowel = !vowel;
    }
    return name;
}

char RandomNicknameGenerator::GetChar(bool vowel) {
    const std::string_view set = vowel ? vowels : consonants;
    return set[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(set.size())))];
}

}  // namespace tumblix
