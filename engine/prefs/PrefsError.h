#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// A preferences store that cannot be used at all: in use by another running copy of the game,
/// or impossible to create. what() names the store's path.
class PrefsError : public std::runtime_error {
  public:
    /// `message` is the full text returned by what(); `inUse`: another copy holds the store.
    explicit PrefsError(const std::string& message, bool inUse = false)
        : std::runtime_error(message), inUse_(inUse) {}
    /// True when another running copy of the game holds the store (the only case in which
    /// the game must not start at all).
    bool inUse() const { return inUse_; }

  private:
    bool inUse_ = false;
};

}  // namespace engine
