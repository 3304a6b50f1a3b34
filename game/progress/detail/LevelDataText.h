#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/progress/PlayerLevelScore.h"

namespace tumblix {
class LevelData;
}

namespace tumblix::detail {

/// The compact JSON text of a LevelData, kept between writes. Each Update() walks the record
/// beside the entries the text was made from and rewrites only the pieces that differ: a changed
/// score in place (or spliced when its length changed), new levels after the last one appended,
/// a changed current level in the head. Anything else (a level removed or inserted before
/// others, many lengths changed at once) rebuilds the whole text. The text is always exactly
/// engine::json::Write(record): the walk compares every entry, so a change made through any
/// reference to the record is seen. A copy starts empty (built at its first Update()).
class LevelDataText {
  public:
    LevelDataText() = default;
    LevelDataText(const LevelDataText&) {}
    LevelDataText& operator=(const LevelDataText&) {
        Reset();
        return *this;
    }

    /// The text of `data`; the reference stays valid until the next call.
    const std::string& Update(const LevelData& data);
    /// Forgets the text; the next Update() builds it whole.
    void Reset();

    /// With more splices that change a length than this, the text is rebuilt instead (each
    /// such splice moves all the text after it).
    static constexpr std::size_t kMaxSplices = 4;

  private:
    /// One level's entry as it stands in the text.
    struct Entry {
        std::int32_t level;
        PlayerLevelScore score;
        std::uint32_t length;  // bytes of `"<level>":{...}`, without the separating comma
    };
    /// Replace `length` bytes of the text at `at` with scratch_[from, to).
    struct Edit {
        std::size_t at, length, from, to;
    };

    void Rebuild(const LevelData& data);
    /// Appends the head of the record (every field before the map, then the map's opening
    /// brace) to `out`; false when the record's layout is not the one this text knows.
    static bool AppendHead(std::string& out, const LevelData& data);
    static void AppendEntry(std::string& out, std::int32_t level, const PlayerLevelScore& score);

    std::string text_;
    std::vector<Entry> entries_;
    std::size_t headLength_ = 0;
    bool built_ = false;
    std::string scratch_;  // new pieces of the text, between the walk and the splices
    std::vector<Edit> edits_;
};

}  // namespace tumblix::detail
