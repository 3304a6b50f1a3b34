#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/LevelFileError.h"
#include "game/rules/LevelInfo.h"

namespace tumblix {

/// Reading, writing and looking up the level file "Json/Levels": a JSON array of LevelInfo
/// objects. Keys are matched regardless of letter case, unknown keys are ignored and missing
/// keys leave their field at its default; records keep the order of the array.
class LevelFile {
  public:
    /// Resource path of the level file.
    static constexpr const char* kResourcePath = "Json/Levels";

    /// Parses `text`; `fileName` only names the file in error messages. Throws LevelFileError
    /// when the text is not JSON, not an array of objects, or a known key holds a value of the
    /// wrong type.
    static std::vector<LevelInfo> Parse(std::string_view text, std::string_view fileName);

    /// Parses `text` as Parse does (and throws as it does), then keeps the playable levels only:
    /// a level that breaks a rule of LevelValidation, has an id below 1 or repeats an earlier
    /// id is left out with one error line naming the file, the level and the rule. The game's
    /// level list comes from here; the level tool reads with Parse to report every level.
    static std::vector<LevelInfo> ParsePlayable(std::string_view text, std::string_view fileName);

    /// What ParsePlayable keeps, and the error lines it logs for the levels it leaves out.
    struct PlayableLevels {
        std::vector<LevelInfo> levels;
        std::vector<std::string> skipped;
    };
    /// ParsePlayable without logging, safe off the main thread: the levels' rules are checked
    /// on up to `threads` threads. Throws as Parse does.
    static PlayableLevels ReadPlayable(std::string_view text, std::string_view fileName,
                                       unsigned threads);

    /// ReadPlayable of the first levels only: `text` is the start of a level file cut just before
    /// a level (it holds the '[' and every level before the cut with its comma). The same levels,
    /// checks and lines as ReadPlayable of the whole file gives for those entries, when the piece
    /// is in the plain form the writer makes; nullopt for any other piece (the whole file must
    /// be read then). Safe off the main thread.
    static std::optional<PlayableLevels> ReadPlayablePrefix(std::string_view text,
                                                            std::string_view fileName);

    /// The same reading as Parse through a full JSON document: slower, and used by Parse for
    /// any text outside the plain form (malformed, wrong types, a key given twice in an
    /// object), so that results and errors are the document's in every case.
    static std::vector<LevelInfo> ParseDocument(std::string_view text, std::string_view fileName);

    /// Loads and parses the app resource `path` (default "Json/Levels"). Throws LevelFileError
    /// naming the resource when it is missing or is not a JSON array of level objects.
    static std::vector<LevelInfo> Load(std::string_view path = kResourcePath);

    /// Writes `levels` as the level file: one compact object per line, keys in field order.
    /// Parse(Write(x)) == x.
    static std::string Write(const std::vector<LevelInfo>& levels);

    /// One level as a compact JSON object, keys in field order.
    static std::string WriteLevel(const LevelInfo& level);

    /// The first record whose Id equals `id` (file order decides between duplicates), or
    /// nullptr. The pointer stays valid while `levels` is not changed.
    static const LevelInfo* FindLevel(const std::vector<LevelInfo>& levels, std::int32_t id);

    /// The record with the smallest Id above `id` (the next playable level when levels were
    /// skipped), or nullptr when there is none. Valid while `levels` is not changed.
    static const LevelInfo* NextLevel(const std::vector<LevelInfo>& levels, std::int32_t id);

    /// The largest Id of all records; 0 for an empty list.
    static std::int32_t MaxLevelId(const std::vector<LevelInfo>& levels);
};

}  // namespace tumblix
