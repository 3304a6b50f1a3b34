#include "engine/json/Text.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/json/ParseError.h"

namespace engine::json {

namespace {

// Builds the document from the parser's events in time linear in the text. The ordered
// object's own insert looks for an existing member by a linear search, so a record of n
// members took n^2 / 2 comparisons; here each open object keeps a hash index of its names. A
// name given twice keeps its first place and takes the last value, as the ordered object does.
class LinearBuilder {
  public:
    Json root;
    std::size_t errorByte = 0;
    std::string errorMessage;

    bool null() { return Add(nullptr); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(Json::number_integer_t value) { return Add(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Add(value); }
    bool string(Json::string_t& value) { return Add(std::move(value)); }
    bool binary(Json::binary_t& value) { return Add(Json::binary(std::move(value))); }

    bool start_object(std::size_t) {
        if (open_.size() >= kMaxNesting) return TooDeep();
        Json* object = Place(Json::object());
        open_.push_back(object);
        names_.emplace_back();
        return true;
    }
    bool key(Json::string_t& name) {
        key_ = std::move(name);
        return true;
    }
    bool end_object() {
        open_.pop_back();
        names_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        if (open_.size() >= kMaxNesting) return TooDeep();
        open_.push_back(Place(Json::array()));
        names_.emplace_back();
        return true;
    }
    bool end_array() {
        open_.pop_back();
        names_.pop_back();
        return true;
    }

    template <class Exception>
    bool parse_error(std::size_t byte, const std::string&, const Exception& error) {
        errorByte = byte;
        errorMessage = error.what();
        return false;
    }

    /// True when the parse stopped at the nesting limit.
    bool tooDeep = false;

  private:
    bool TooDeep() {
        tooDeep = true;
        return false;
    }

    template <class V>
    bool Add(V&& value) {
        Place(Json(std::forward<V>(value)));
        return true;
    }

    // Puts `value` where the parser is (the root, the open array's end, or the open object's
    // member named by the last key) and returns where it now lives. An open container's own
    // storage never grows while a child of it is open, so the pointers stay valid.
    Json* Place(Json value) {
        if (open_.empty()) {
            root = std::move(value);
            return &root;
        }
        Json& parent = *open_.back();
        if (parent.is_array()) {
            auto& elements = parent.get_ref<Json::array_t&>();
            elements.push_back(std::move(value));
            return &elements.back();
        }
        auto& members = static_cast<Json::object_t::Container&>(parent.get_ref<Json::object_t&>());
        auto [at, fresh] = names_.back().try_emplace(key_, members.size());
        if (!fresh) {
            members[at->second].second = std::move(value);
            return &members[at->second].second;
        }
        members.emplace_back(std::move(key_), std::move(value));
        return &members.back().second;
    }

    std::vector<Json*> open_;
    std::vector<std::unordered_map<std::string, std::size_t>> names_;
    std::string key_;
};

// The 1-based position of the bracket that opens level kMaxNesting + 1, for the error: the
// parser's events carry no positions.
std::size_t TooDeepByte(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxNesting) return i + 1;
        } else if (c == ']' || c == '}') {
            if (depth > 0) --depth;
        }
    }
    return text.size();
}

}  // namespace

Json ParseText(std::string_view text, std::string_view source) {
    LinearBuilder builder;
    if (Json::sax_parse(text.begin(), text.end(), &builder)) return std::move(builder.root);
    if (builder.tooDeep)
        throw ParseError(
            std::string(source), TooDeepByte(text),
            "arrays and objects nested deeper than " + std::to_string(kMaxNesting) + " levels");
    // Drop the library's "[json.exception.parse_error.N] " tag; keep its explanation.
    std::string message = std::move(builder.errorMessage);
    if (message.starts_with("[json.exception.")) {
        const auto close = message.find("] ");
        if (close != std::string::npos) message.erase(0, close + 2);
    }
    throw ParseError(std::string(source), builder.errorByte, std::move(message));
}

std::string WriteText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine::json
