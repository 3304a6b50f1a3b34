/*
 * Keeps the won days in a map by day number and answers the questions about stars, tubes and
 * streaks from it. Bound repairs a loaded record, so that the entries it leaves obey the limits
 * RecordWin applies to stars.
 */
#include "game/daily/DailyPuzzleData.h"

#include <algorithm>

#include "game/rules/LevelRules.h"

namespace tumblix {

namespace {

constexpr std::int32_t kMaxStars = 3;

}  // namespace

void DailyPuzzleData::RecordWin(std::int32_t day, std::int32_t tubes, std::int32_t stars) {
    // A first win creates the entry with zeros, so the maximum below takes the new stars.
    DailyDayScore& score = days[day];
    score.stars = std::clamp(std::max(score.stars, stars), 1, kMaxStars);
    // The first win's size stands; 0 means unknown, as Bound may leave it, and is filled in by the
    // next win.
    if (score.tubes == 0) score.tubes = tubes;
}

std::int32_t DailyPuzzleData::DaysPlayed() const {
    return static_cast<std::int32_t>(days.size());
}

std::int32_t DailyPuzzleData::Streak(std::int32_t today) const {
    // With days 8 and 9 won and today 10, the count starts at 9 and gives 2; with only day 8 won
    // it gives 0.
    std::int32_t day = days.contains(today) ? today : today - 1;
    std::int32_t streak = 0;
    while (days.contains(day)) {
        ++streak;
        --day;
    }
    return streak;
}

std::int32_t DailyPuzzleData::StarsOf(std::int32_t day) const {
    const auto found = days.find(day);
    return found == days.end() ? 0 : found->second.stars;
}

std::int32_t DailyPuzzleData::TubesOf(std::int32_t day) const {
    const auto found = days.find(day);
    return found == days.end() ? 0 : found->second.tubes;
}

std::string DailyPuzzleData::Bound() {
    std::string changed;
    auto note = [&changed](const std::string& what) {
        changed += (changed.empty() ? "" : "; ") + what;
    };
    for (auto it = days.begin(); it != days.end();) {
        const std::string entry = "days[" + std::to_string(it->first) + "]";
        if (it->first < 0 || it->first > kMaxDay) {
            note(entry + " is outside 0.." + std::to_string(kMaxDay) + "; dropped");
            // erase returns the next entry, so the loop must not advance again.
            it = days.erase(it);
            continue;
        }
        if (it->second.stars < 1 || it->second.stars > kMaxStars) {
            note(entry + " has " + std::to_string(it->second.stars) + " stars; dropped");
            it = days.erase(it);
            continue;
        }
        if (it->second.tubes != 0 &&
            (it->second.tubes < kMinTubeCount || it->second.tubes > kMaxTubeCount)) {
            note(entry + " has " + std::to_string(it->second.tubes) + " tubes; read as 0");
            it->second.tubes = 0;
        }
        ++it;
    }
    return changed;
}

}  // namespace tumblix
