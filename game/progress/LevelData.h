#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/json/Field.h"
#include "game/core/BaseData.h"
#include "game/progress/PlayerLevelScore.h"
#include "game/progress/detail/LevelDataText.h"

namespace tumblix {

/// The player's progress, stored by the data store under "LevelData". Not flagged for upload.
class LevelData : public BaseData {
  public:
    LevelData() : BaseData(false) {}

    /// Id of the first level not yet won; default 1.
    std::int32_t currentLevel = 1;
    /// Scores by level id (written as an object with decimal keys); default empty.
    std::map<std::int32_t, PlayerLevelScore> levelDict;

    /// The score entry of `level`, added as (0, 0) first when there is none. The reference stays
    /// valid while the record lives.
    PlayerLevelScore& GetLevelScore(std::int32_t level);
    /// Sum of the play counts of all entries.
    std::int64_t GetTotalPlayCount() const;
    /// The record's JSON, kept between calls: after a small change (a win) a call compares the
    /// entries and rewrites the changed ones, instead of writing every entry anew. It is
    /// engine::json::Write(*this), in a long history with runs of spaces reserved where JSON
    /// allows them, so that a win keeps its length (detail::LevelDataText). The data store writes
    /// this text. The reference stays valid until the next call.
    const std::string& JsonText() const { return text_.Update(*this); }
    /// The length of the stored text the record was read from: the first text takes it on when
    /// the reserve allows, so that the first save after a start overwrites the stored value in
    /// place (and writes the very bytes read while nothing changed).
    void KeepStoredLength(std::size_t length) { text_.KeepLength(length); }

    /// The persisted (or read) fields, with their JSON keys, in order.

    static constexpr auto Fields() {
        return std::tuple{ENGINE_JSON_FIELD(LevelData, currentLevel),
                          ENGINE_JSON_FIELD(LevelData, levelDict)};
    }

  private:
    mutable detail::LevelDataText text_;
};

}  // namespace tumblix
