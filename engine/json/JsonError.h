#pragma once

#include <stdexcept>
#include <string>

namespace engine::json {

/// Base of every error the JSON records raise; what() is a complete message naming the source.
class JsonError : public std::runtime_error {
  public:
    /// `message` is the full text returned by what().
    explicit JsonError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine::json
