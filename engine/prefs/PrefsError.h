#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// A preferences store that cannot be used at all: in use by another running copy of the game,
/// or impossible to create. what() names the store's path.
class PrefsError : public std::runtime_error {
  public:
    /// `message` is the full text returned by what().
    explicit PrefsError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
