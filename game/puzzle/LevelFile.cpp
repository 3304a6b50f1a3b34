/*
 * Turns level-list text into LevelInfo records and back. Parse first runs a streaming reader that
 * accepts just the plain form of the file; when that stops for whatever reason, its partial list
 * is dropped and ParseDocument reads the text again, either returning the levels or throwing a
 * LevelFileError that says where the trouble is. Load puts a resource lookup in front of Parse,
 * and ParsePlayable puts a filter behind it that logs and leaves out levels breaking a rule. The
 * reader and the document pass must agree on key matching and field types, or the result would
 * depend on which of them handled the text.
 */
#include "game/puzzle/LevelFile.h"

#include <algorithm>
#include <limits>
#include <set>

#include "engine/core/Log.h"
#include "engine/json/Records.h"
#include "engine/resources/Resources.h"
#include "game/puzzle/LevelValidation.h"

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
    // Has to precede the is_number test, which is true for fractional numbers as well.
    if (value.is_number_float()) return "a fractional number";
    if (value.is_number()) return "an integer";
    if (value.is_string()) return "a string";
    if (value.is_array()) return "an array";
    return "an object";
}

// Fills the level list straight from the parser's events, without building a document. It
// reads only the plain form of the file: an array of objects whose known keys (any letter case,
// each at most once per object) hold values of their field's type; unknown keys may hold any
// value. On anything else (malformed text, a wrong type, a key given twice) it stops, and the
// caller reads the text again through the document, which gives the exact result or error.
class LevelReader {
  public:
    using Json = engine::json::Json;

    // Complete only when sax_parse returned true; after a stop it may end in a half-filled level.
    std::vector<LevelInfo> levels;

    bool null() { return Scalar(); }
    bool boolean(bool) { return Scalar(); }
    bool number_integer(Json::number_integer_t value) { return Integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) {
        // Past the signed range only the "does not fit" outcome matters.
        constexpr auto kMax =
            static_cast<Json::number_unsigned_t>(std::numeric_limits<std::int64_t>::max());
        // Without the cap, 18446744073709551615 would turn into -1 in the cast and pass as a valid
        // 32-bit value. Capped, it is still far too large and Fits refuses it.
        return Integer(static_cast<std::int64_t>(value > kMax ? kMax : value));
    }
    bool number_float(Json::number_float_t, const Json::string_t&) { return Scalar(); }
    bool string(Json::string_t&) { return Scalar(); }
    bool binary(Json::binary_t&) { return Scalar(); }

    // An object opens a level, a move or a skipped value, depending on the state. Each new record
    // starts with its seen bits cleared, and a key it does not give leaves that field as
    // emplace_back made it.
    bool start_object(std::size_t) {
        switch (state_) {
            case State::Levels:
                levels.emplace_back();
                levelSeen_ = 0;
                state_ = State::Level;
                return true;
            case State::Moves:
                levels.back().SolveInfo.emplace_back();
                moveSeen_ = 0;
                state_ = State::Move;
                return true;
            case State::Skip:
                ++skipDepth_;
                return true;
            case State::LevelValue:
            case State::MoveValue:
                return StartSkip();
            default:
                return false;
        }
    }

    bool key(Json::string_t& name) {
        // Names inside a skipped value are not looked up, so an "Id" nested there neither sets a
        // field nor counts as a repeat.
        if (state_ == State::Skip) return true;
        if (state_ == State::Level) return Key(name, kLevelKeys, levelSeen_, State::LevelValue);
        if (state_ == State::Move) return Key(name, kMoveKeys, moveSeen_, State::MoveValue);
        return false;
    }

    // Closing a move or a level steps back to its list, where another one may follow.
    bool end_object() {
        if (state_ == State::Skip) return EndSkip();
        if (state_ == State::Level) {
            state_ = State::Levels;
            return true;
        }
        if (state_ == State::Move) {
            state_ = State::Moves;
            return true;
        }
        return false;
    }

    bool start_array(std::size_t) {
        switch (state_) {
            case State::Start:
                state_ = State::Levels;
                return true;
            case State::Skip:
                ++skipDepth_;
                return true;
            case State::LevelValue:
                if (field_ == kBallList) {
                    state_ = State::Tubes;
                    return true;
                }
                if (field_ == kSolveInfo) {
                    state_ = State::Moves;
                    return true;
                }
                // Reached by an unknown key or by one of the integer fields; the latter makes this
                // false and ends the read.
                return field_ == kUnknown && StartSkip();
            case State::MoveValue:
                // No move field is an array, so this passes only for an unknown key; StartSkip
                // itself refuses a known one.
                return StartSkip();
            case State::Tubes:
                // Each inner array is one tube, and its integers are appended to this new last
                // entry. A second BallList in the same level cannot add to it, since Key refuses
                // the repeat.
                levels.back().BallList.emplace_back();
                state_ = State::Balls;
                return true;
            default:
                return false;
        }
    }

    bool end_array() {
        switch (state_) {
            case State::Skip:
                return EndSkip();
            case State::Levels:
                state_ = State::Done;
                return true;
            case State::Tubes:
            case State::Moves:
                // Both lists are values of a level's key, so their end leads back to the level,
                // ready for its next key.
                state_ = State::Level;
                return true;
            case State::Balls:
                state_ = State::Tubes;
                return true;
            default:
                return false;
        }
    }

    // The position and message are dropped here because the document pass meets the malformed text
    // again and reports it in full.
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception&) {
        return false;
    }

  private:
    // Where the reader stands in the nesting; LevelValue and MoveValue lie between a key and its
    // value. The text [{"Id":7}] runs through Start, Levels, Level, LevelValue, Level, Levels,
    // Done.
    enum class State {
        Start,
        Levels,
        Level,
        LevelValue,
        Tubes,
        Balls,
        Moves,
        Move,
        MoveValue,
        Skip,
        Done
    };

    // Field numbers: the level's in LevelInfo order, a move's in MoveInfo order.
    static constexpr int kUnknown = -1;
    // These are positions in kLevelKeys and must move with it. kBallList also marks the end of the
    // plain integer fields: positions 0 to 3 hold numbers, 4 and 5 hold arrays.
    static constexpr int kBallList = 4;
    static constexpr int kSolveInfo = 5;
    // The order must match the pointer array in Integer, which is indexed by the same number:
    // "Difficulty" is entry 3 and writes to the fourth pointer.
    static constexpr std::string_view kLevelKeys[] = {"Id",         "TubeCount", "StarMoveTarget",
                                                      "Difficulty", "BallList",  "SolveInfo"};
    // Bound in the same way to the pointer array for moves.
    static constexpr std::string_view kMoveKeys[] = {"ballId", "sourceTube", "targetTube"};

    // Looks the name up in the given table and records its position in field_ for the value event
    // that follows. "difficulty" matches entry 3 and sets bit 8; a later "Difficulty" in the same
    // object finds that bit and stops the read. Unknown names set no bit, so they may repeat.
    template <std::size_t N>
    bool Key(const std::string& name, const std::string_view (&keys)[N], unsigned& seen,
             State valueState) {
        field_ = kUnknown;
        for (std::size_t i = 0; i < N; ++i) {
            if (name.size() != keys[i].size() ||
                !engine::json::detail::SameKey(name, keys[i], engine::json::KeyMatch::IgnoreCase))
                continue;
            const unsigned bit = 1u << i;
            if (seen & bit) return false;  // given twice: the document decides which counts
            seen |= bit;
            field_ = static_cast<int>(i);
            break;
        }
        state_ = valueState;
        return true;
    }

    static bool Fits(std::int64_t value) {
        return value >= std::numeric_limits<std::int32_t>::min() &&
               value <= std::numeric_limits<std::int32_t>::max();
    }

    // Stores an integer where the state expects one: as a ball of the last tube, or in the field
    // that the preceding key chose. In the place of a whole level, tube or move it ends the read.
    bool Integer(std::int64_t value) {
        switch (state_) {
            case State::Skip:
                return true;
            case State::Balls:
                if (!Fits(value)) return false;
                levels.back().BallList.back().push_back(static_cast<std::int32_t>(value));
                return true;
            case State::LevelValue: {
                state_ = State::Level;
                if (field_ == kUnknown) return true;
                // Refuses a number given for BallList or SolveInfo, which also keeps the index
                // inside the four pointers below.
                if (field_ >= kBallList || !Fits(value)) return false;
                LevelInfo& level = levels.back();
                std::int32_t* const fields[] = {&level.Id, &level.TubeCount, &level.StarMoveTarget,
                                                &level.Difficulty};
                *fields[field_] = static_cast<std::int32_t>(value);
                return true;
            }
            case State::MoveValue: {
                state_ = State::Move;
                if (field_ == kUnknown) return true;
                if (!Fits(value)) return false;
                MoveInfo& move = levels.back().SolveInfo.back();
                // No upper check on the index is needed: the three move keys are all integers, so
                // field_ is 0 to 2 here.
                std::int32_t* const fields[] = {&move.ballId, &move.sourceTube, &move.targetTube};
                *fields[field_] = static_cast<std::int32_t>(value);
                return true;
            }
            default:
                return false;
        }
    }

    // A value that is not an integer, an array or an object: only unknown keys may hold one.
    bool Scalar() {
        if (state_ == State::Skip) return true;
        // field_ can still be kUnknown from an earlier key, or from the start, so the state is
        // tested too: in [null] the field passes but the state is Levels, and the read ends.
        if (field_ != kUnknown) return false;
        if (state_ == State::LevelValue)
            state_ = State::Level;
        else if (state_ == State::MoveValue)
            state_ = State::Move;
        else
            return false;
        return true;
    }

    // An array or object under an unknown key: skipped to its end.
    bool StartSkip() {
        if (field_ != kUnknown) return false;
        // Remembers the record to return to, since the skip state replaces the one that told a
        // level from a move. The depth starts at 1 for the bracket just opened.
        skipReturn_ = state_ == State::LevelValue ? State::Level : State::Move;
        skipDepth_ = 1;
        state_ = State::Skip;
        return true;
    }

    // One counter serves arrays and objects alike, as the parser already ensures that brackets
    // pair up. Skipping [[1],{}] takes the depth through 1, 2, 1, 2, 1, 0, and only the 0 resumes
    // the record.
    bool EndSkip() {
        if (--skipDepth_ == 0) state_ = skipReturn_;
        return true;
    }

    State state_ = State::Start;
    State skipReturn_ = State::Level;
    std::size_t skipDepth_ = 0;
    // Position in kLevelKeys or kMoveKeys, whichever the state implies. Reading moves overwrites
    // the level's own value, which does no harm because the next level key sets it again.
    int field_ = kUnknown;
    unsigned levelSeen_ = 0;  // known keys met in the current level, one bit per field
    unsigned moveSeen_ = 0;   // the same for the current move
};

}  // namespace

std::vector<LevelInfo> LevelFile::Parse(std::string_view text, std::string_view fileName) {
    LevelReader reader;
    // Success implies that the top-level array was closed, because the reader refuses every other
    // top-level value. The file name serves only the error messages of the second pass.
    if (engine::json::Json::sax_parse(text.begin(), text.end(), &reader))
        return std::move(reader.levels);
    return ParseDocument(text, fileName);
}

// Keeps the good levels in file order and logs one error for each it leaves out. Text that cannot
// be read as a level list at all still throws from Parse.
std::vector<LevelInfo> LevelFile::ParsePlayable(std::string_view text, std::string_view fileName) {
    std::vector<LevelInfo> levels = Parse(text, fileName);
    std::vector<LevelInfo> playable;
    playable.reserve(levels.size());
    // Holds the ids of kept levels only: if the first level with id 5 breaks a rule, a later sound
    // one with id 5 is still taken.
    std::set<std::int32_t> ids;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        LevelInfo& level = levels[i];
        std::vector<LevelRuleBreak> breaks;
        if (level.Id < 1)
            breaks.push_back({"ids", "the id " + std::to_string(level.Id) + " is below 1"});
        else if (ids.count(level.Id))
            breaks.push_back({"ids", "the id " + std::to_string(level.Id) +
                                         " is given to an earlier level already"});
        // Runs even after an id fault, so the log can name every broken rule. The id fault stays
        // first in the list and is the one explained in full.
        LevelValidationResult result = LevelValidation::Validate(level);
        breaks.insert(breaks.end(), result.breaks.begin(), result.breaks.end());
        if (breaks.empty()) {
            ids.insert(level.Id);
            playable.push_back(std::move(level));
            continue;
        }
        // Further breaks are listed by rule name only; the first is left out here because the
        // message below already carries its text.
        std::string more;
        if (breaks.size() > 1) {
            more = " (also broken:";
            for (std::size_t b = 1; b < breaks.size(); ++b) more += " " + breaks[b].rule;
            more += ")";
        }
        engine::Log::Error("LevelFile :: ParsePlayable :: level " + std::to_string(level.Id) +
                           " (entry " + std::to_string(i + 1) + ") of " + Quoted(fileName) +
                           " is skipped: " + breaks[0].rule + ": " + breaks[0].message + more);
    }
    return playable;
}

// Checks in three stages, each with its own message: JSON syntax, then the array-of-objects shape,
// then the fields.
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
    // Checking the shape before the conversion lets the error name the offending element. This
    // index counts from 0, while the entry number logged by ParsePlayable counts from 1.
    for (std::size_t i = 0; i < root.size(); ++i)
        if (!root[i].is_object())
            throw LevelFileError(file + " is not a JSON array of level objects: element " +
                                 std::to_string(i) + " is " + KindName(root[i]));
    // Letter case is ignored here as in the streaming reader, so falling back to this pass does
    // not change which keys are recognised.
    try {
        return engine::json::FromJson<std::vector<LevelInfo>>(
            root, {.keys = engine::json::KeyMatch::IgnoreCase, .source = {}});
    } catch (const engine::json::FieldError& e) {
        throw LevelFileError(file + ": " + e.what());
    }
}

// A missing resource throws instead of giving an empty list. The levels come from Parse, so those
// breaking the play rules are included.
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
        // JSON allows no comma after the last element, hence the test. An empty list gives just
        // the two brackets on separate lines.
        out += i + 1 < levels.size() ? ",\n" : "\n";
    }
    out += "]\n";
    return out;
}

// Returns the first match, or null when there is none. The pointer leads into the caller's vector
// and is valid only as long as that vector is neither changed nor destroyed.
const LevelInfo* LevelFile::FindLevel(const std::vector<LevelInfo>& levels, std::int32_t id) {
    auto it = std::find_if(levels.begin(), levels.end(),
                           [id](const LevelInfo& level) { return level.Id == id; });
    return it == levels.end() ? nullptr : &*it;
}

std::int32_t LevelFile::MaxLevelId(const std::vector<LevelInfo>& levels) {
    if (levels.empty()) return 0;
    // Starts from the first id, not from 0, so ids of -3 and -5 give -3. The list need not be
    // sorted, and 0 stands for an empty one.
    std::int32_t best = levels.front().Id;
    for (const LevelInfo& level : levels) best = std::max(best, level.Id);
    return best;
}

}  // namespace tumblix
