#pragma once

#include <cstddef>
#include <string>

#include "engine/json/JsonError.h"

namespace engine::json {

/// A text that is not well-formed JSON. what() reads
/// "<source>: malformed JSON at byte <n>: <parser message>" (no source prefix when none was given).
class ParseError : public JsonError {
  public:
    /// `source` names the text (a file or key; may be empty); `byte` is the parser's 1-based
    /// position of the last byte it read; `parserMessage` is the parser's own explanation.
    ParseError(std::string source, std::size_t byte, std::string parserMessage);

    /// The name of the text given to the parser; empty when none was given.
    const std::string& Source() const { return source_; }
    /// 1-based byte position where the parser stopped.
    std::size_t BytePosition() const { return byte_; }
    /// The parser's message, unchanged.
    const std::string& ParserMessage() const { return parserMessage_; }

  private:
    std::string source_;
    std::size_t byte_ = 0;
    std::string parserMessage_;
};

}  // namespace engine::json
