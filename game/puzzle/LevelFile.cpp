#include "game/puzzle/LevelFile.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <nlohmann/json.hpp>

namespace tumblix {

namespace {

using Json = nlohmann::ordered_json;

std::string Quoted(std::string_view name) {
    std::string quoted(1, '"');
    quoted.append(name);
    quoted += '"';
    return quoted;
}

bool SameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string TypeName(const Json& value) {
    if (value.is_number_float()) return "a fractional number";
    if (value.is_number()) return "an integer";
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "a value";
    }
}

// Reads values into fields and reports where a value has the wrong type.
class Reader {
  public:
    explicit Reader(std::string_view fileName) : file_(fileName) {}

    std::vector<LevelInfo> ReadFile(const Json& root) const {
        if (!root.is_array())
            throw Fail("is not a JSON array of level objects: the top level is " + TypeName(root));
        std::vector<LevelInfo> levels;
        levels.reserve(root.size());
        for (std::size_t i = 0; i < root.size(); ++i) {
            if (!root[i].is_object())
                throw Fail("is not a JSON array of level objects: element " + std::to_string(i) +
                           " is " + TypeName(root[i]));
            levels.push_back(ReadLevel(root[i], i));
        }
        return levels;
    }

  private:
    LevelInfo ReadLevel(const Json& object, std::size_t index) const {
        LevelInfo level;
        const std::string where = "element " + std::to_string(index);
        for (const auto& [key, value] : object.items()) {
            const std::string at = where + ", key " + Quoted(key);
            if (SameKey(key, "Id"))
                level.Id = Int(value, at);
            else if (SameKey(key, "TubeCount"))
                level.TubeCount = Int(value, at);
            else if (SameKey(key, "StarMoveTarget"))
                level.StarMoveTarget = Int(value, at);
            else if (SameKey(key, "Difficulty"))
                level.Difficulty = Int(value, at);
            else if (SameKey(key, "BallList"))
                level.BallList = BallList(value, at);
            else if (SameKey(key, "SolveInfo"))
                level.SolveInfo = SolveInfo(value, at);
        }
        return level;
    }

    std::int32_t Int(const Json& value, const std::string& at) const {
        if (value.is_number_integer()) {
            if (value.is_number_unsigned()) {
                auto v = value.get<std::uint64_t>();
                if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                    return static_cast<std::int32_t>(v);
            } else {
                auto v = value.get<std::int64_t>();
                if (v >= std::numeric_limits<std::int32_t>::min() &&
                    v <= std::numeric_limits<std::int32_t>::max())
                    return static_cast<std::int32_t>(v);
            }
            throw Fail(at + ": the integer does not fit in 32 bits");
        }
        throw Fail(at + ": expected an integer, found " + TypeName(value));
    }

    std::vector<std::vector<std::int32_t>> BallList(const Json& value,
                                                    const std::string& at) const {
        if (!value.is_array())
            throw Fail(at + ": expected an array of arrays, found " + TypeName(value));
        std::vector<std::vector<std::int32_t>> tubes;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string inner = at + "[" + std::to_string(i) + "]";
            if (!value[i].is_array())
                throw Fail(inner + ": expected an array of integers, found " + TypeName(value[i]));
            std::vector<std::int32_t> tube;
            for (std::size_t j = 0; j < value[i].size(); ++j)
                tube.push_back(Int(value[i][j], inner + "[" + std::to_string(j) + "]"));
            tubes.push_back(std::move(tube));
        }
        return tubes;
    }

    std::vector<MoveInfo> SolveInfo(const Json& value, const std::string& at) const {
        if (!value.is_array())
            throw Fail(at + ": expected an array of moves, found " + TypeName(value));
        std::vector<MoveInfo> moves;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string inner = at + "[" + std::to_string(i) + "]";
            if (!value[i].is_object())
                throw Fail(inner + ": expected a move object, found " + TypeName(value[i]));
            MoveInfo move;
            for (const auto& [key, field] : value[i].items()) {
                const std::string fieldAt = inner + ", key " + Quoted(key);
                if (SameKey(key, "ballId"))
                    move.ballId = Int(field, fieldAt);
                else if (SameKey(key, "sourceTube"))
                    move.sourceTube = Int(field, fieldAt);
                else if (SameKey(key, "targetTube"))
                    move.targetTube = Int(field, fieldAt);
            }
            moves.push_back(move);
        }
        return moves;
    }

    LevelFileError Fail(const std::string& what) const {
        return LevelFileError("Level file " + Quoted(file_) + " " + what);
    }

    std::string file_;
};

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

// The parser's own words, without its "[json.exception...] parse error at ...: " prefix.
std::string ParserMessage(const std::string& what) {
    const std::string marker = ": ";
    auto at = what.find("parse error");
    if (at == std::string::npos) return what;
    auto colon = what.find(marker, at);
    return colon == std::string::npos ? what : what.substr(colon + marker.size());
}

}  // namespace

std::vector<LevelInfo> LevelFile::Parse(std::string_view text, std::string_view fileName) {
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // The parser's byte count is one past the offending character.
        const std::size_t byte = e.byte > 0 ? e.byte - 1 : 0;
        auto [line, column] = LineColumn(text, byte);
        throw LevelFileError("Level file " + Quoted(fileName) + " is not valid JSON: at byte " +
                             std::to_string(byte) + " (line " + std::to_string(line) + ", column " +
                             std::to_string(column) + "): " + ParserMessage(e.what()));
    }
    return Reader(fileName).ReadFile(root);
}

std::string LevelFile::WriteLevel(const LevelInfo& level) {
    std::string out = "{\"Id\":" + std::to_string(level.Id) +
                      ",\"TubeCount\":" + std::to_string(level.TubeCount) +
                      ",\"StarMoveTarget\":" + std::to_string(level.StarMoveTarget) +
                      ",\"Difficulty\":" + std::to_string(level.Difficulty) + ",\"BallList\":[";
    for (std::size_t i = 0; i < level.BallList.size(); ++i) {
        if (i > 0) out += ',';
        out += '[';
        for (std::size_t j = 0; j < level.BallList[i].size(); ++j) {
            if (j > 0) out += ',';
            out += std::to_string(level.BallList[i][j]);
        }
        out += ']';
    }
    out += "],\"SolveInfo\":[";
    for (std::size_t i = 0; i < level.SolveInfo.size(); ++i) {
        const MoveInfo& m = level.SolveInfo[i];
        if (i > 0) out += ',';
        out += "{\"ballId\":" + std::to_string(m.ballId) +
               ",\"sourceTube\":" + std::to_string(m.sourceTube) +
               ",\"targetTube\":" + std::to_string(m.targetTube) + "}";
    }
    out += "]}";
    return out;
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
