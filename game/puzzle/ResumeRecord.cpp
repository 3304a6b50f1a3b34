#include "game/puzzle/ResumeRecord.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/json/Records.h"
#include "engine/prefs/Prefs.h"
#include "game/puzzle/LevelRules.h"

namespace tumblix {

namespace {

constexpr std::size_t kMaxHistory = 5;
constexpr std::int32_t kMaxUndos = 5;

std::vector<std::int32_t> SortedBalls(const std::vector<std::vector<std::int32_t>>& tubes) {
    std::vector<std::int32_t> balls;
    for (const auto& tube : tubes) balls.insert(balls.end(), tube.begin(), tube.end());
    std::sort(balls.begin(), balls.end());
    return balls;
}

}  // namespace

std::optional<std::string> ResumeRecord::MismatchWith(const LevelInfo& level) const {
    if (levelId != level.Id)
        return "it belongs to level " + std::to_string(levelId) + ", not " +
               std::to_string(level.Id);
    if (static_cast<std::int32_t>(tubes.size()) != level.TubeCount)
        return std::to_string(tubes.size()) + " tubes where the level has " +
               std::to_string(level.TubeCount);
    for (std::size_t i = 0; i < tubes.size(); ++i)
        if (tubes[i].size() > static_cast<std::size_t>(kTubeCapacity))
            return "tube " + std::to_string(i + 1) + " holds " + std::to_string(tubes[i].size()) +
                   " balls";
    if (SortedBalls(tubes) != SortedBalls(level.BallList))
        return "its balls are not the level's balls";
    if (moveCount < 0) return "a negative move count";
    if (lastMoveList.size() > kMaxHistory)
        return "an undo history of " + std::to_string(lastMoveList.size()) + " moves";
    for (const MoveInfo& move : lastMoveList) {
        for (const std::int32_t tube : {move.sourceTube, move.targetTube})
            if (tube < 1 || tube > level.TubeCount)
                return "an undo history naming tube " + std::to_string(tube);
    }
    if (undosLeft < 0 || undosLeft > kMaxUndos)
        return std::to_string(undosLeft) + " undos left";
    return std::nullopt;
}

void ResumeRecord::Store() const {
    engine::Prefs::SetString(kKey, engine::json::Write(*this));
    engine::Prefs::Save();
}

std::optional<ResumeRecord> ResumeRecord::Load() {
    if (!engine::Prefs::HasKey(kKey)) return std::nullopt;
    const std::string text = engine::Prefs::GetString(kKey);
    try {
        return engine::json::Parse<ResumeRecord>(text, {.source = kKey});
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("ResumeRecord --> the stored board cannot be read (") +
                             e.what() + "); the level starts afresh");
        Clear();
        return std::nullopt;
    }
}

void ResumeRecord::Clear() {
    if (!engine::Prefs::HasKey(kKey)) return;
    Forget();
    engine::Prefs::Save();
}

void ResumeRecord::Forget() {
    engine::Prefs::DeleteKey(kKey);
}

}  // namespace tumblix
