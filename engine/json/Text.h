#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::json {

/// The JSON value type of the records: objects keep their members in insertion order.
using Json = nlohmann::ordered_json;

/// Deepest nesting of arrays and objects ParseText takes: 64 (the game's files nest at most 5
/// deep). Deeper text is refused so that no reader, copy or writer of the value recurses far.
inline constexpr std::size_t kMaxNesting = 64;

/// Parses `text`; throws ParseError (naming `source`, the byte position and the parser's message)
/// when it is not one well-formed JSON value or nests arrays and objects deeper than
/// kMaxNesting. A leading UTF-8 byte order mark is skipped.
Json ParseText(std::string_view text, std::string_view source = {});

/// Compact text of `value`: no white space between tokens, members in their order, UTF-8 kept
/// as is (invalid UTF-8 in strings becomes U+FFFD instead of failing), floats always with a
/// fraction or an exponent ("0.0", "1.0", "0.1").
std::string WriteText(const Json& value);

}  // namespace engine::json
