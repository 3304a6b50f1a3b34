#include "engine/json/Text.h"

#include <utility>

#include "engine/json/ParseError.h"

namespace engine::json {

Json ParseText(std::string_view text, std::string_view source) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // Drop the library's "[json.exception.parse_error.N] " tag; keep its explanation.
        std::string message = e.what();
        if (message.starts_with("[json.exception.")) {
            const auto close = message.find("] ");
            if (close != std::string::npos) message.erase(0, close + 2);
        }
        throw ParseError(std::string(source), e.byte, std::move(message));
    }
}

std::string WriteText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine::json
