/*
 * Builds the error text for a JSON value that does not fit its field.
 */
#include "engine/json/FieldError.h"

#include <utility>

namespace engine::json {
namespace {

std::string Message(const std::string& source, const std::string& path,
                    const std::string& problem) {
    std::string text;
    if (!source.empty()) text = source + ": ";
    // Source "save", path "a[0]" and problem "not a number" give: save: key "a[0]": not a number.
    text += path.empty() ? std::string("top level") : "key \"" + path + "\"";
    text += ": " + problem;
    return text;
}

}  // namespace

FieldError::FieldError(std::string source, std::string keyPath, const std::string& problem)
    : JsonError(Message(source, keyPath, problem)),
      source_(std::move(source)),
      keyPath_(std::move(keyPath)) {}

}  // namespace engine::json
