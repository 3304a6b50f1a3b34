#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace tumblix {

/// Random selection from lists. Operations without a generator argument use the engine's
/// shared generator (seeded at start-up; main thread only); the overloads taking a
/// RandomState use that one instead (tools and tests on other threads).
class ShuffleListExtensions {
  public:
    /// Message of the error raised when choosing from an empty list.
    static constexpr const char* kEmptySelectMessage =
        "Cannot select a random item from an empty list";
    /// Message of the error raised when removing from an empty list.
    static constexpr const char* kEmptyRemoveMessage =
        "Cannot remove a random item from an empty list";

    /// Shuffles in place with a fresh generator seeded from the clock: for n from the count
    /// down to 2, swaps the element at a uniform k in 0..n-1 with the one at n-1.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        engine::RandomState random(ClockSeed());
        Shuffle(list, random);
    }

    /// The same shuffle with a given generator.
    template <class T>
    static void Shuffle(std::vector<T>& list, engine::RandomState& random) {
        for (std::size_t n = list.size(); n > 1; --n) {
            auto k = static_cast<std::size_t>(random.Range(0, static_cast<int>(n)));
            std::swap(list[k], list[n - 1]);
        }
    }

    /// A uniformly chosen element (a copy). Throws std::out_of_range with
    /// kEmptySelectMessage for an empty list.
    template <class T>
    static T RandomItem(const std::vector<T>& list) {
        return RandomItem(list, engine::Random::State());
    }

    /// RandomItem drawn from a given generator.
    template <class T>
    static T RandomItem(const std::vector<T>& list, engine::RandomState& random) {
        return list[RandomIndex(list.size(), random, kEmptySelectMessage)];
    }

    /// As RandomItem, and the element is removed from the list. Throws std::out_of_range with
    /// kEmptyRemoveMessage for an empty list.
    template <class T>
    static T RemoveRandom(std::vector<T>& list) {
        return RemoveRandom(list, engine::Random::State());
    }

    /// RemoveRandom drawn from a given generator.
    template <class T>
    static T RemoveRandom(std::vector<T>& list, engine::RandomState& random) {
        std::size_t index = RandomIndex(list.size(), random, kEmptyRemoveMessage);
        T item = std::move(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return item;
    }

    /// Up to itemCount distinct elements in random order (fewer when the list is shorter).
    /// Throws std::out_of_range with kEmptySelectMessage for an empty list.
    template <class T>
    static std::vector<T> RandomItems(const std::vector<T>& list, int itemCount) {
        return RandomItems(list, itemCount, engine::Random::State());
    }

    /// RandomItems drawn from a given generator.
    template <class T>
    static std::vector<T> RandomItems(const std::vector<T>& list, int itemCount,
                                      engine::RandomState& random) {
        if (list.empty()) throw std::out_of_range(kEmptySelectMessage);
        std::vector<T> result;
        for (int index : GetRandomNumbers(0, static_cast<int>(list.size()) - 1, itemCount, random))
            result.push_back(list[static_cast<std::size_t>(index)]);
        return result;
    }

  private:
    static std::size_t RandomIndex(std::size_t count, engine::RandomState& random,
                                   const char* emptyMessage) {
        if (count == 0) throw std::out_of_range(emptyMessage);
        return static_cast<std::size_t>(random.Range(0, static_cast<int>(count)));
    }

    // A pool of min..max ascending; count times, while the pool lasts, a random element of it
    // moves to the result.
    static std::vector<int> GetRandomNumbers(int min, int max, int count,
                                             engine::RandomState& random) {
        std::vector<int> pool;
        for (int n = min; n <= max; ++n) pool.push_back(n);
        std::vector<int> result;
        for (int i = 0; i < count && !pool.empty(); ++i)
            result.push_back(RemoveRandom(pool, random));
        return result;
    }

    static int ClockSeed() {
        auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
        return static_cast<int>(static_cast<std::uint32_t>(ticks));
    }
};

}  // namespace tumblix
