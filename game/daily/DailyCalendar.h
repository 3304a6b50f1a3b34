#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tumblix {

/// A date of the proleptic Gregorian calendar.
struct CivilDate {
    std::int32_t year = 2024;
    /// 1 to 12.
    std::int32_t month = 1;
    /// 1 to the length of the month.
    std::int32_t day = 1;

    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

/// The daily puzzle's day numbers: whole days since 1 January 2024 (day 0), counted on the
/// calendar date alone, so a date has one number everywhere whatever the time zone.
class DailyCalendar {
  public:
    /// The date of day 0.
    static constexpr CivilDate kEpoch{2024, 1, 1};

    /// Days from kEpoch to `date` (negative before it).
    static std::int32_t DayNumber(CivilDate date);
    /// The date of day number `day`.
    static CivilDate DateOf(std::int32_t day);
    /// "YYYY-MM-DD" read as a date; nothing for any other text or a date that does not exist.
    static std::optional<CivilDate> Parse(std::string_view text);
    /// The date as "YYYY-MM-DD".
    static std::string Format(CivilDate date);
    /// The player's local calendar date now (the device's time zone, daylight saving included).
    static CivilDate LocalToday();
};

}  // namespace tumblix
