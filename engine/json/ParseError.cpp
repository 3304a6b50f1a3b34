/*
 * Builds the error text for malformed JSON, keeping its parts for the accessors.
 */
#include "engine/json/ParseError.h"

#include <utility>

namespace engine::json {
namespace {

std::string Message(const std::string& source, std::size_t byte, const std::string& parser) {
    std::string text;
    if (!source.empty()) text = source + ": ";
    text += "malformed JSON at byte " + std::to_string(byte) + ": " + parser;
    return text;
}

}  // namespace

// The base is initialized before the members, so Message reads source and parserMessage before
// they are moved from.
ParseError::ParseError(std::string source, std::size_t byte, std::string parserMessage)
    : JsonError(Message(source, byte, parserMessage)),
      source_(std::move(source)),
      byte_(byte),
      parserMessage_(std::move(parserMessage)) {}

}  // namespace engine::json
