#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/json/Field.h"
#include "game/core/BaseData.h"

namespace tumblix {

/// One won day of the daily puzzle.
struct DailyDayScore {
    /// Best stars of the day's wins, 1 to 3.
    std::int32_t stars = 0;
    /// Tube count of the day's board: replays the same day play the same board.
    std::int32_t tubes = 0;

    static constexpr auto Fields() {
        return std::tuple{ENGINE_JSON_FIELD(DailyDayScore, stars),
                          ENGINE_JSON_FIELD(DailyDayScore, tubes)};
    }
};

/// The daily puzzle's record, stored by the data store under "DailyPuzzleData", apart from the
/// level progress. Not flagged for upload. A day counts as played once its board is won.
class DailyPuzzleData : public BaseData {
  public:
    /// Key of the record in the store.
    static constexpr const char* kKey = "DailyPuzzleData";
    /// Day numbers a record may hold (DailyCalendar: day 0 is 2024-01-01; 200,000 days is past
    /// the year 2500): only a damaged record goes outside them.
    static constexpr std::int32_t kMaxDay = 200'000;

    DailyPuzzleData() : BaseData(false) {}

    /// Won days by day number (written as an object with decimal keys); default empty.
    std::map<std::int32_t, DailyDayScore> days;

    /// Records a win of day `day` on a board of `tubes` tubes with `stars` stars: the best stars
    /// are kept, a second win of the same day adds no day.
    void RecordWin(std::int32_t day, std::int32_t tubes, std::int32_t stars);
    /// Days won.
    std::int32_t DaysPlayed() const;
    /// Consecutive won days up to `today`: counted from today when today is won, else from
    /// yesterday (the streak still stands until a day is missed); 0 when neither is won.
    std::int32_t Streak(std::int32_t today) const;
    /// Best stars of `day`, 0 when not won.
    std::int32_t StarsOf(std::int32_t day) const;
    /// Tube count of the board won on `day`, 0 when not won.
    std::int32_t TubesOf(std::int32_t day) const;
    /// Brings a stored record within its bounds: entries under day numbers outside 0..kMaxDay
    /// or with stars outside 1..3 are dropped, tube counts outside the boards' range read as 0
    /// (the day's board then takes the player's size). Returns what it changed, naming the
    /// entries, for the log; empty when the record was within bounds.
    std::string Bound();

    static constexpr auto Fields() { return std::tuple{ENGINE_JSON_FIELD(DailyPuzzleData, days)}; }
};

}  // namespace tumblix
