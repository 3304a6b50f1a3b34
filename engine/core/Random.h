#pragma once

#include <cstdint>

namespace engine {

/// A seeded xorshift128 generator. Same seed, same sequence, on every machine.
class RandomState {
  public:
    explicit RandomState(int seed = 0) { InitState(seed); }

    /// Reseeds the generator.
    void InitState(int seed);
    /// Uniform whole number in [min, maxExclusive); min when the range is empty.
    /// A reversed range draws from (maxExclusive, min].
    int Range(int min, int maxExclusive);
    /// Uniform number in [min, max], both ends included.
    float Range(float min, float max);
    /// Uniform number in [0, 1], both ends included.
    float Value();
    /// The next raw 32-bit value.
    std::uint32_t NextUInt();

  private:
    std::uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
};

/// The current engine's generator (Engine::random(), seeded with EngineDesc::randomSeed).
/// Main thread only; throws std::logic_error while no engine lives.
class Random {
  public:
    static void InitState(int seed) { State().InitState(seed); }
    static int Range(int min, int maxExclusive) { return State().Range(min, maxExclusive); }
    static float Range(float min, float max) { return State().Range(min, max); }
    static float Value() { return State().Value(); }
    /// The generator behind the static calls.
    static RandomState& State();
};

}  // namespace engine
