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

/// The JSON text of a LevelData, kept between writes. Each Update() walks the record beside the
/// entries the text was made from and rewrites only the pieces that differ: a changed score in
/// place (or spliced when its length changed), new levels after the last one appended, a changed
/// current level in the head. Anything else (a level removed or inserted before others, many
/// lengths changed at once) rebuilds the whole text. The walk compares every entry, so a change
/// made through any reference to the record is seen. A copy starts empty (built at its first
/// Update()).
///
/// A long text keeps its length across wins: a stored value of the same length is overwritten
/// where it stands and SQLite writes only the pages that changed, while a value of another length
/// is written whole, every page of it anew. So from kReserveFrom bytes on, the text is
/// engine::json::Write(record) with runs of spaces in two places, where JSON allows whitespace:
/// after the current level's value, which keeps the head as wide as the longest current level
/// makes it, and before the map's closing brace, a reserve that new entries (and longer scores)
/// take up. When the reserve runs out, or grows past twice its fresh size, the text gets a fresh
/// reserve (a 32nd of the text, at least kMinReserve bytes) and only then changes its length. A
/// shorter text is exactly engine::json::Write(record) (it fits in its row's page of the store,
/// which is written once whatever the length); a longer one is that once its spaces are taken
/// out.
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
    /// The length the next text built whole keeps when the reserve allows (that of the stored
    /// text the record was read from).
    void KeepLength(std::size_t length) { keptLength_ = length; }

    /// With more splices that change a length than this, the text is rebuilt instead (each
    /// such splice moves all the text after it).
    static constexpr std::size_t kMaxSplices = 4;
    /// The length (without the spaces) from which the text keeps a reserve: a page of the store.
    static constexpr std::size_t kReserveFrom = 4096;
    /// The least reserve a text is given; a larger text gets a 32nd of its length.
    static constexpr std::size_t kMinReserve = 256;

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
    /// brace) to `out`, as wide as the widest head when `widen`; false when the record's layout
    /// is not the one this text knows.
    static bool AppendHead(std::string& out, const LevelData& data, bool widen);
    /// Makes the text `length` bytes long by resizing the reserve, or gives it a fresh reserve
    /// when the reserve would fall below zero or rise past twice a fresh one.
    void FitReserve(std::size_t length);
    static void AppendEntry(std::string& out, std::int32_t level, const PlayerLevelScore& score);

    std::string text_;
    std::vector<Entry> entries_;
    std::size_t headLength_ = 0;
    std::size_t reserve_ = 0;     // spaces before the tail
    bool padded_ = false;         // the head is widened and the reserve kept
    std::size_t keptLength_ = 0;  // for the next text built whole, when there is none yet
    bool built_ = false;
    std::string scratch_;  // new pieces of the text, between the walk and the splices
    std::vector<Edit> edits_;
};

}  // namespace tumblix::detail
