#include "engine/core/Random.h"

#include <stdexcept>

#include "engine/core/Engine.h"

namespace engine {

void RandomState::InitState(int seed) {
    // Spread the seed over the four words with a linear congruential step, as xorshift needs
    // a state that is not all zero.
    std::uint32_t s = static_cast<std::uint32_t>(seed);
    x_ = s;
    y_ = x_ * 1812433253u + 1u;
    z_ = y_ * 1812433253u + 1u;
    w_ = z_ * 1812433253u + 1u;
    if ((x_ | y_ | z_ | w_) == 0) w_ = 1;
}

std::uint32_t RandomState::NextUInt() {
    std::uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
}

int RandomState::Range(int min, int maxExclusive) {
    if (min == maxExclusive) return min;
    if (min < maxExclusive) {
        auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
        return static_cast<int>(min + static_cast<std::int64_t>(NextUInt() % span));
    }
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(min) - maxExclusive);
    return static_cast<int>(min - static_cast<std::int64_t>(NextUInt() % span));
}

float RandomState::Value() {
    // 23 bits of mantissa give evenly spaced values including both ends.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float RandomState::Range(float min, float max) {
    return min + (max - min) * Value();
}

RandomState& Random::State() {
    Engine* engine = Engine::Current();
    if (!engine) throw std::logic_error("engine::Random used while no engine lives");
    return engine->random();
}

}  // namespace engine
