/*
 * Turns dates into day numbers and text, and back again. Both directions go through a count of
 * days since 1970-01-01, with the count for kEpoch taken off or added. Parse leans on the same
 * pair: a date exists when its day number leads back to it.
 */
#include "game/daily/DailyCalendar.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace tumblix {

namespace {

// Days from 1970-01-01 to a civil date (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    // Years here start in March, which puts the leap day last; January and February belong to the
    // year before.
    y -= m <= 2 ? 1 : 0;
    // C++ division truncates toward zero, so negative years are shifted first: year -1 belongs to
    // era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 2024-01-01: y 2023, era 5, yoe 23, doy 306, doe 8706, which gives 19723.
    return era * 146097 + doe - 719468;
}

CivilDate CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months from March: doy 306 gives mp 10, which is January, and day 1.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp + (mp < 10 ? 3 : -9);
    const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return CivilDate{static_cast<std::int32_t>(y), static_cast<std::int32_t>(m),
                     static_cast<std::int32_t>(d)};
}

const std::int64_t kEpochDays = DaysFromCivil(
    DailyCalendar::kEpoch.year, DailyCalendar::kEpoch.month, DailyCalendar::kEpoch.day);

}  // namespace

std::int32_t DailyCalendar::DayNumber(CivilDate date) {
    return static_cast<std::int32_t>(DaysFromCivil(date.year, date.month, date.day) - kEpochDays);
}

CivilDate DailyCalendar::DateOf(std::int32_t day) {
    return CivilFromDays(kEpochDays + day);
}

std::optional<CivilDate> DailyCalendar::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](std::size_t at, std::size_t length) -> std::optional<std::int32_t> {
        std::int32_t value = 0;
        const char* first = text.data() + at;
        const char* last = first + length;
        const auto [end, error] = std::from_chars(first, last, value);
        // Both fields must be digits to their end, so "1x" is refused although from_chars reads
        // the 1.
        if (error != std::errc{} || end != last) return std::nullopt;
        return value;
    };
    const auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (!year || !month || !day) return std::nullopt;
    const CivilDate date{*year, *month, *day};
    // A day past the end of its month comes back as another date.
    if (*month < 1 || *month > 12 || *day < 1 || DateOf(DayNumber(date)) != date)
        return std::nullopt;
    return date;
}

std::string DailyCalendar::Format(CivilDate date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(date.year),
                  static_cast<int>(date.month), static_cast<int>(date.day));
    return text;
}

CivilDate DailyCalendar::LocalToday() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0.
    return CivilDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace tumblix
