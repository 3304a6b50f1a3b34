#include "game/puzzle/LevelFile.h"

#include <algorithm>

#include "engine/json/Records.h"
#include "engine/resources/Resources.h"

namespace tumblix {

namespace {

std::string Quoted(std::string_view name) {
    std::string quoted(1, '"');
    quoted.append(name);
    quoted += '"';
    return quoted;
}

// Line and column (1-based) of a byte offset.
std::pair<std::size_t, std::size_t> LineColumn(std::string_view text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// The parser's explanation without its own "parse error at line L, column C: " lead.
std::string Explanation(const std::string& parserMessage) {
    const auto at = parserMessage.find("parse error");
    if (at == std::string::npos) return parserMessage;
    const auto colon = parserMessage.find(": ", at);
    return colon == std::string::npos ? parserMessage : parserMessage.substr(colon + 2);
}

const char* KindName(const engine::json::Json& value) {
    if (value.is_null()) return "null";
    if (value.is_boolean()) return "a boolean";
    if (value.is_number_float()) return "a fractional number";
    if (value.is_number()) return "an integer";
    if (value.is_string()) return "a string";
    if (value.is_array()) return "an array";
    return "an object";
}

}  // namespace

std::vector<LevelInfo> LevelFile::Parse(std::string_view text, std::string_view fileName) {
    const std::string file = "Level file " + Quoted(fileName);
    engine::json::Json root;
    try {
        root = engine::json::ParseText(text);
    } catch (const engine::json::ParseError& e) {
        // The parser counts bytes from 1 and stops one past the offending one.
        const std::size_t byte = e.BytePosition() > 0 ? e.BytePosition() - 1 : 0;
        const auto [line, column] = LineColumn(text, byte);
        throw LevelFileError(file + " is not valid JSON: at byte " + std::to_string(byte) +
                             " (line " + std::to_string(line) + ", column " +
                             std::to_string(column) + "): " + Explanation(e.ParserMessage()));
    }
    if (!root.is_array())
        throw LevelFileError(file + " is not a JSON array of level objects: the top level is " +
                             KindName(root));
    for (std::size_t i = 0; i < root.size(); ++i)
        if (!root[i].is_object())
            throw LevelFileError(file + " is not a JSON array of level objects: element " +
                                 std::to_string(i) + " is " + KindName(root[i]));
    try {
        return engine::json::FromJson<std::vector<LevelInfo>>(
            root, {.keys = engine::json::KeyMatch::IgnoreCase, .source = {}});
    } catch (const engine::json::FieldError& e) {
        throw LevelFileError(file + ": " + e.what());
    }
}

std::vector<LevelInfo> LevelFile::Load(std::string_view path) {
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text)
        throw LevelFileError("Level file " + Quoted(path) +
                             " cannot be loaded: no such resource in the resources folder");
    return Parse(*text, path);
}

std::string LevelFile::WriteLevel(const LevelInfo& level) {
    return engine::json::Write(level);
}

std::string LevelFile::Write(const std::vector<LevelInfo>& levels) {
    std::string out = "[\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        out += WriteLevel(levels[i]);
        out += i + 1 < levels.size() ? ",\n" : "\n";
    }
    out += "]\n";
    return out;
}

const LevelInfo* LevelFile::FindLevel(const std::vector<LevelInfo>& levels, std::int32_t id) {
    auto it = std::find_if(levels.begin(), levels.end(),
                           [id](const LevelInfo& level) { return level.Id == id; });
    return it == levels.end() ? nullptr : &*it;
}

std::int32_t LevelFile::MaxLevelId(const std::vector<LevelInfo>& levels) {
    if (levels.empty()) return 0;
    std::int32_t best = levels.front().Id;
    for (const LevelInfo& level : levels) best = std::max(best, level.Id);
    return best;
}

}  // namespace tumblix
