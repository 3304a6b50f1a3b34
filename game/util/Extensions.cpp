#include "game/util/Extensions.h"

#include <ctime>

namespace tumblix {

std::int64_t Extensions::ToUnixTimestamp(std::chrono::system_clock::time_point value) {
    // duration_cast cuts toward zero, also for times before 1970.
    return std::chrono::duration_cast<std::chrono::seconds>(value.time_since_epoch()).count();
}

std::int64_t Extensions::ToUnixTimestamp(
    std::chrono::local_time<std::chrono::system_clock::duration> value) {
    using namespace std::chrono;
    // Split into a whole local second and the fraction, the fraction as a non-negative part.
    const auto whole = floor<seconds>(value);
    const auto fraction = value - whole;
    const auto day = floor<days>(whole);
    const year_month_day date{day};
    const hh_mm_ss time{whole - day};

    std::tm civil{};
    civil.tm_year = static_cast<int>(date.year()) - 1900;
    civil.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    civil.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    civil.tm_hour = static_cast<int>(time.hours().count());
    civil.tm_min = static_cast<int>(time.minutes().count());
    civil.tm_sec = static_cast<int>(time.seconds().count());
    civil.tm_isdst = -1;  // let the zone rules decide daylight saving time
    const std::time_t utc = std::mktime(&civil);
    return ToUnixTimestamp(system_clock::from_time_t(utc) + fraction);
}

}  // namespace tumblix
