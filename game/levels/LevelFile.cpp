#include "game/levels/LevelFile.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <set>
#include <thread>

#include "engine/core/Log.h"
#include "engine/json/Records.h"
#include "engine/resources/Resources.h"
#include "game/rules/LevelValidation.h"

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

// Reads the plain form of the file straight from its bytes, without a general JSON parser: an
// array of objects whose known keys (any letter case, each at most once per object) hold
// values of their field's type, and whose unknown keys hold integers, plain strings, true,
// false, null, or arrays and objects of those. Strings are plain: printable ASCII without
// escapes. On anything else (malformed text, a wrong type, a key given twice, a fraction, an
// escape, a byte order mark) it stops, and the caller reads the text again through the
// document, which gives the exact result or error. The shipped file is all plain form, and
// this is what makes reading it at start-up cheap.
class PlainReader {
  public:
    explicit PlainReader(std::string_view text)
        : at_(text.data()), end_(text.data() + text.size()) {}

    // True when the whole text was read; the levels are then in `levels`.
    bool Read() {
        Space();
        if (!Take('[')) return false;
        Space();
        if (!Take(']')) {
            do {
                Space();
                if (!Level()) return false;
                Space();
            } while (Take(','));
            if (!Take(']')) return false;
        }
        Space();
        return at_ == end_;
    }

    // True when the text is one piece of the array cut between levels: `first` starts with the
    // '[', `last` ends with the ']', and every level of a piece that is not last is followed by
    // its comma. Pieces that all read are, end to end, exactly what Read accepts.
    bool ReadPiece(bool first, bool last) {
        if (first && last) return Read();
        Space();
        if (first && !Take('[')) return false;
        while (true) {
            Space();
            if (!Level()) return false;
            Space();
            if (Take(',')) {
                Space();
                if (!last && at_ == end_) return true;
                continue;
            }
            if (!last || !Take(']')) return false;
            Space();
            return at_ == end_;
        }
    }

    std::vector<LevelInfo> levels;

  private:
    static constexpr std::string_view kLevelKeys[] = {"Id",         "TubeCount", "StarMoveTarget",
                                                      "Difficulty", "BallList",  "SolveInfo"};
    static constexpr std::string_view kMoveKeys[] = {"ballId", "sourceTube", "targetTube"};
    static constexpr int kMaxSkipDepth = 64;

    void Space() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }
    bool Take(char c) {
        if (at_ == end_ || *at_ != c) return false;
        ++at_;
        return true;
    }

    // A plain string; `out` gets its contents.
    bool String(std::string_view& out) {
        if (!Take('"')) return false;
        const char* start = at_;
        while (at_ != end_) {
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                out = std::string_view(start, static_cast<std::size_t>(at_ - start));
                ++at_;
                return true;
            }
            if (c < 0x20 || c >= 0x7F || c == '\\') return false;
            ++at_;
        }
        return false;
    }

    // A JSON integer (no fraction or exponent); `fits` tells whether it fits an int32.
    bool Integer(std::int64_t& value, bool& fits) {
        const bool negative = Take('-');
        if (at_ == end_ || *at_ < '0' || *at_ > '9') return false;
        const char* start = at_;
        std::int64_t magnitude = 0;
        fits = true;
        while (at_ != end_ && *at_ >= '0' && *at_ <= '9') {
            if (magnitude <= std::numeric_limits<std::int32_t>::max())
                magnitude = magnitude * 10 + (*at_ - '0');
            ++at_;
        }
        if (*start == '0' && at_ - start > 1) return false;  // a leading zero
        if (at_ != end_ && (*at_ == '.' || *at_ == 'e' || *at_ == 'E')) return false;
        value = negative ? -magnitude : magnitude;
        fits = value >= std::numeric_limits<std::int32_t>::min() &&
               value <= std::numeric_limits<std::int32_t>::max();
        return true;
    }
    bool Int32(std::int32_t& out) {
        std::int64_t value = 0;
        bool fits = false;
        if (!Integer(value, fits) || !fits) return false;
        out = static_cast<std::int32_t>(value);
        return true;
    }

    bool Literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() ||
            std::string_view(at_, word.size()) != word)
            return false;
        at_ += word.size();
        return true;
    }

    // Any plain value under an unknown key.
    bool Skip(int depth) {
        if (depth > kMaxSkipDepth || at_ == end_) return false;
        switch (*at_) {
            case '"': {
                std::string_view ignored;
                return String(ignored);
            }
            case 't':
                return Literal("true");
            case 'f':
                return Literal("false");
            case 'n':
                return Literal("null");
            case '[':
                ++at_;
                Space();
                if (Take(']')) return true;
                do {
                    Space();
                    if (!Skip(depth + 1)) return false;
                    Space();
                } while (Take(','));
                return Take(']');
            case '{':
                ++at_;
                Space();
                if (Take('}')) return true;
                do {
                    Space();
                    std::string_view key;
                    if (!String(key)) return false;
                    Space();
                    if (!Take(':')) return false;
                    Space();
                    if (!Skip(depth + 1)) return false;
                    Space();
                } while (Take(','));
                return Take('}');
            default: {
                std::int64_t value = 0;
                bool fits = false;
                return Integer(value, fits);
            }
        }
    }

    // The field a key names (-1 for an unknown key); false for a known key given twice.
    template <std::size_t N>
    static bool Field(std::string_view key, const std::string_view (&keys)[N], unsigned& seen,
                      int& field) {
        field = -1;
        // The file's own spelling first: the letter-case comparison only for other spellings.
        std::size_t exact = N;
        for (std::size_t i = 0; i < N && exact == N; ++i)
            if (key == keys[i]) exact = i;
        for (std::size_t i = exact == N ? 0 : exact; i < N; ++i) {
            if (i != exact &&
                !engine::json::detail::SameKey(key, keys[i], engine::json::KeyMatch::IgnoreCase))
                continue;
            const unsigned bit = 1u << i;
            if (seen & bit) return false;  // given twice: the document decides which counts
            seen |= bit;
            field = static_cast<int>(i);
            return true;
        }
        return true;
    }

    // `{ "key": value, ... }`, each member read by `member(key)`.
    template <class Member>
    bool Object(Member&& member) {
        if (!Take('{')) return false;
        Space();
        if (Take('}')) return true;
        do {
            Space();
            std::string_view key;
            if (!String(key)) return false;
            Space();
            if (!Take(':')) return false;
            Space();
            if (!member(key)) return false;
            Space();
        } while (Take(','));
        return Take('}');
    }

    // `[ item, ... ]`, each item read by `item()`.
    template <class Item>
    bool Array(Item&& item) {
        if (!Take('[')) return false;
        Space();
        if (Take(']')) return true;
        do {
            Space();
            if (!item()) return false;
            Space();
        } while (Take(','));
        return Take(']');
    }

    bool Level() {
        LevelInfo& level = levels.emplace_back();
        unsigned seen = 0;
        return Object([&](std::string_view key) {
            int field = -1;
            if (!Field(key, kLevelKeys, seen, field)) return false;
            switch (field) {
                case 0:
                    return Int32(level.Id);
                case 1:
                    return Int32(level.TubeCount);
                case 2:
                    return Int32(level.StarMoveTarget);
                case 3:
                    return Int32(level.Difficulty);
                case 4:
                    return Array([&] {
                        auto& tube = level.BallList.emplace_back();
                        return Array([&] { return Int32(tube.emplace_back()); });
                    });
                case 5:
                    return Array([&] { return Move(level.SolveInfo.emplace_back()); });
                default:
                    return Skip(0);
            }
        });
    }

    bool Move(MoveInfo& move) {
        unsigned seen = 0;
        return Object([&](std::string_view key) {
            int field = -1;
            if (!Field(key, kMoveKeys, seen, field)) return false;
            switch (field) {
                case 0:
                    return Int32(move.ballId);
                case 1:
                    return Int32(move.sourceTube);
                case 2:
                    return Int32(move.targetTube);
                default:
                    return Skip(0);
            }
        });
    }

    const char* at_;
    const char* end_;
};

// The plain reading of `text` in up to `threads` pieces read at once, cut just before a '{' that
// starts a line. False when a piece is not plain; a cut inside a level makes the piece before it
// end inside that level, so it fails too. The caller then reads the whole text in order.
bool ReadPlainInPieces(std::string_view text, unsigned threads, std::vector<LevelInfo>& levels) {
    constexpr std::size_t kSmallestPiece = 64 * 1024;
    const std::size_t pieces = std::clamp<std::size_t>(threads, 1, text.size() / kSmallestPiece);
    std::vector<std::size_t> cuts{0};
    for (std::size_t k = 1; k < pieces; ++k) {
        std::size_t at = std::max(cuts.back() + 1, text.size() * k / pieces);
        while ((at = text.find('\n', at)) != std::string_view::npos && at + 1 < text.size() &&
               text[at + 1] != '{')
            ++at;
        if (at == std::string_view::npos || at + 1 >= text.size()) break;
        cuts.push_back(at + 1);
    }
    cuts.push_back(text.size());
    const std::size_t count = cuts.size() - 1;
    if (count < 2) return false;
    std::vector<PlainReader> readers;
    readers.reserve(count);
    for (std::size_t k = 0; k < count; ++k)
        readers.emplace_back(text.substr(cuts[k], cuts[k + 1] - cuts[k]));
    std::vector<char> read(count, 0);
    auto readPiece = [&](std::size_t k) { read[k] = readers[k].ReadPiece(k == 0, k + 1 == count); };
    std::vector<std::thread> helpers;
    for (std::size_t k = 1; k < count; ++k) helpers.emplace_back(readPiece, k);
    readPiece(0);
    for (std::thread& helper : helpers) helper.join();
    if (std::find(read.begin(), read.end(), 0) != read.end()) return false;
    levels.clear();
    for (PlainReader& reader : readers)
        std::move(reader.levels.begin(), reader.levels.end(), std::back_inserter(levels));
    return true;
}

}  // namespace

std::vector<LevelInfo> LevelFile::Parse(std::string_view text, std::string_view fileName) {
    PlainReader reader(text);
    if (reader.Read()) return std::move(reader.levels);
    return ParseDocument(text, fileName);
}

std::vector<LevelInfo> LevelFile::ParsePlayable(std::string_view text, std::string_view fileName) {
    PlayableLevels read = ReadPlayable(text, fileName, 1);
    for (const std::string& line : read.skipped) engine::Log::Error(line);
    return std::move(read.levels);
}

namespace {

// The rules of every level read, in file order: the playable ones and the lines of the others.
LevelFile::PlayableLevels CheckPlayable(std::vector<LevelInfo> levels, std::string_view fileName,
                                        unsigned threads);

}  // namespace

LevelFile::PlayableLevels LevelFile::ReadPlayable(std::string_view text, std::string_view fileName,
                                                  unsigned threads) {
    std::vector<LevelInfo> levels;
    if (threads < 2 || !ReadPlainInPieces(text, threads, levels)) levels = Parse(text, fileName);
    return CheckPlayable(std::move(levels), fileName, threads);
}

std::optional<LevelFile::PlayableLevels> LevelFile::ReadPlayablePrefix(std::string_view text,
                                                                       std::string_view fileName) {
    PlainReader reader(text);
    if (!reader.ReadPiece(true, false)) return std::nullopt;
    return CheckPlayable(std::move(reader.levels), fileName, 1);
}

namespace {

LevelFile::PlayableLevels CheckPlayable(std::vector<LevelInfo> levels, std::string_view fileName,
                                        unsigned threads) {
    // Each level's own rules do not depend on the others: they are checked in slices, one
    // per thread; the ids and the lines are then taken in file order as before.
    std::vector<LevelValidationResult> results(levels.size());
    const std::size_t slices =
        std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(1, levels.size() / 64));
    auto check = [&](std::size_t slice) {
        for (std::size_t i = slice; i < levels.size(); i += slices)
            results[i] = LevelValidation::Validate(levels[i]);
    };
    std::vector<std::thread> helpers;
    for (std::size_t slice = 1; slice < slices; ++slice) helpers.emplace_back(check, slice);
    check(0);
    for (std::thread& helper : helpers) helper.join();

    LevelFile::PlayableLevels read;
    read.levels.reserve(levels.size());
    std::set<std::int32_t> ids;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        LevelInfo& level = levels[i];
        std::vector<LevelRuleBreak> breaks;
        if (level.Id < 1)
            breaks.push_back({"ids", "the id " + std::to_string(level.Id) + " is below 1"});
        else if (ids.count(level.Id))
            breaks.push_back({"ids", "the id " + std::to_string(level.Id) +
                                         " is given to an earlier level already"});
        breaks.insert(breaks.end(), results[i].breaks.begin(), results[i].breaks.end());
        if (breaks.empty()) {
            ids.insert(level.Id);
            read.levels.push_back(std::move(level));
            continue;
        }
        std::string more;
        if (breaks.size() > 1) {
            more = " (also broken:";
            for (std::size_t b = 1; b < breaks.size(); ++b) more += " " + breaks[b].rule;
            more += ")";
        }
        read.skipped.push_back("LevelFile :: ParsePlayable :: level " + std::to_string(level.Id) +
                               " (entry " + std::to_string(i + 1) + ") of " + Quoted(fileName) +
                               " is skipped: " + breaks[0].rule + ": " + breaks[0].message + more);
    }
    return read;
}

}  // namespace

std::vector<LevelInfo> LevelFile::ParseDocument(std::string_view text, std::string_view fileName) {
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
                             " cannot be loaded from the resources folder (missing or refused)");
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

const LevelInfo* LevelFile::NextLevel(const std::vector<LevelInfo>& levels, std::int32_t id) {
    const LevelInfo* next = nullptr;
    for (const LevelInfo& level : levels) {
        if (level.Id > id && (next == nullptr || level.Id < next->Id)) next = &level;
    }
    return next;
}

std::int32_t LevelFile::MaxLevelId(const std::vector<LevelInfo>& levels) {
    if (levels.empty()) return 0;
    std::int32_t best = levels.front().Id;
    for (const LevelInfo& level : levels) best = std::max(best, level.Id);
    return best;
}

}  // namespace tumblix
