#pragma once

#include <string>

#include "engine/json/JsonError.h"

namespace engine::json {

/// Well-formed JSON whose value at some key does not fit the field it fills (a string where a
/// number belongs, an integer out of range, a list that is not an array ...). what() reads
/// "<source>: key \"<key path>\": <problem>", or "<source>: top level: <problem>".
class FieldError : public JsonError {
  public:
    /// `source` may be empty; `keyPath` is the dotted path with [i] for array elements, e.g.
    /// "tutorialInfoList[0].isCompleted" (empty for the top-level value).
    FieldError(std::string source, std::string keyPath, const std::string& problem);

    /// The name of the text that was read; empty when none was given.
    const std::string& Source() const { return source_; }
    /// Path of the offending value; empty for the top level.
    const std::string& KeyPath() const { return keyPath_; }

  private:
    std::string source_;
    std::string keyPath_;
};

}  // namespace engine::json
