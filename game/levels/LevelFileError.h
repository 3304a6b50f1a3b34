#pragma once

#include <stdexcept>
#include <string>

namespace tumblix {

/// A level file that is missing or is not a JSON array of level objects. The message names
/// the file and, for malformed text, the position and the parser's message.
class LevelFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace tumblix
