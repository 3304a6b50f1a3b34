#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Field.h"
#include "game/rules/LevelInfo.h"
#include "game/rules/MoveInfo.h"

namespace tumblix {

/// The board of an unfinished attempt, kept under a key of its own so that a level the system
/// ended in the background opens where the player left it.
struct ResumeRecord {
    /// Preferences key of the record.
    static constexpr const char* kKey = "ResumeBoard";

    /// Level the board belongs to.
    std::int32_t levelId = 0;
    /// Ball ids of each tube from the bottom up, tube 1 first.
    std::vector<std::vector<std::int32_t>> tubes;
    /// Moves counted in the attempt.
    std::int32_t moveCount = 0;
    /// Undo history, oldest first.
    std::vector<MoveInfo> lastMoveList;
    /// Undos left in the attempt.
    std::int32_t undosLeft = 5;
    /// An undo was made in the attempt.
    bool undoUsed = false;

    static constexpr auto Fields() {
        return std::tuple{ENGINE_JSON_FIELD(ResumeRecord, levelId),
                          ENGINE_JSON_FIELD(ResumeRecord, tubes),
                          ENGINE_JSON_FIELD(ResumeRecord, moveCount),
                          ENGINE_JSON_FIELD(ResumeRecord, lastMoveList),
                          ENGINE_JSON_FIELD(ResumeRecord, undosLeft),
                          ENGINE_JSON_FIELD(ResumeRecord, undoUsed)};
    }

    /// Why this record cannot be the board of `level`, or nothing when it can: another level,
    /// another tube count, an overfull tube, other balls than the level's, a negative move
    /// count, an undo history longer than five or naming a tube the board lacks, undos left
    /// outside 0..5, or a history that does not replay on the board (see HistoryFault).
    std::optional<std::string> MismatchWith(const LevelInfo& level) const;
    /// Why the undo history cannot be taken back on `tubes` under the board rules (Board),
    /// newest move first: a move whose ball is not on top of the tube it went to, or whose
    /// source tube has no room to take it back; nothing when every move can be.
    std::optional<std::string> HistoryFault() const;

    /// Writes the record to the preferences and saves them at once.
    void Store() const;
    /// The stored record, or nothing when none is stored. Unreadable text is dropped with a
    /// warning.
    static std::optional<ResumeRecord> Load();
    /// Forgets the stored record (and saves), when there is one.
    static void Clear();
    /// Forgets the stored record without saving: the caller's next save commits the removal
    /// together with its own changes (a win clears the attempt in the win's transaction).
    static void Forget();
};

}  // namespace tumblix
