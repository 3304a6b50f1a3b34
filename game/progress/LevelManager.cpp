#include "game/progress/LevelManager.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/analytics/LogConstants.h"
#include "game/analytics/LogManager.h"
#include "game/core/DataManager.h"
#include "game/levels/LevelFile.h"
#include "game/progress/GameManager.h"
#include "game/progress/LevelListPrefetch.h"
#include "game/util/SaturatingCounter.h"

namespace tumblix {

void LevelManager::OnStart() {
    StartRoutine(StartUp());
}

engine::Routine LevelManager::StartUp() {
    co_await DataManager::WaitForActivation();
    LoadData();
    SetManagerReady();
}

void LevelManager::LoadLevelList() {
    const std::string path = std::string(fileFolder) + kLevelFileName;
    try {
        // A large file's first levels are enough for the first board: the rest is read and
        // checked meanwhile, with the same rules and lines, and comes in a few frames later.
        if (std::optional<LevelListPrefetch::Early> early = LevelListPrefetch::TakeEarly(path)) {
            LevelListPrefetch::Result& read = early->result;
            if (read.error) std::rethrow_exception(read.error);
            for (const std::string& line : read.read.skipped) engine::Log::Error(line);
            levelInfoList = std::move(read.read.levels);
            restPending_ = !early->complete;
            earlySkipped_ = read.read.skipped.size();
            return;
        }
        const std::optional<std::string> text = engine::Resources::LoadText(path);
        if (!text) throw std::runtime_error("the level file " + path + " is missing");
        levelInfoList = LevelFile::ParsePlayable(*text, path);
    } catch (const std::exception& e) {
        levelInfoList.clear();
        engine::Log::Exception("LevelManager", "LoadData", e.what());
    }
}

void LevelManager::OnUpdate() {
    if (!restPending_) return;
    // The rest of the file is read once the first board stands (its first frames drawn).
    if (restReleased_ < kRestReleaseFrames && GameManager::IsManagerActive() &&
        GameManager::Instance()->gameController && ++restReleased_ == kRestReleaseFrames)
        LevelListPrefetch::ReleaseRest(std::string(fileFolder) + kLevelFileName);
    CompleteLevelList(false);
}

void LevelManager::CompleteLevelList(bool wait) {
    if (!restPending_) return;
    const std::string path = std::string(fileFolder) + kLevelFileName;
    std::optional<LevelListPrefetch::Result> whole = LevelListPrefetch::TakeRest(path, wait);
    if (!whole) {
        if (wait) restPending_ = false;  // nothing more is coming
        return;
    }
    restPending_ = false;
    if (whole->error) {
        // The file breaks further on: its error as ever, and play goes on with the levels before.
        try {
            std::rethrow_exception(whole->error);
        } catch (const std::exception& e) {
            engine::Log::Exception("LevelManager", "LoadData", e.what());
        }
        return;
    }
    std::vector<std::string>& skipped = whole->read.skipped;
    for (std::size_t i = earlySkipped_; i < skipped.size(); ++i) engine::Log::Error(skipped[i]);
    // The whole list begins with the early levels: the pointers of the selected level move to
    // the same record of it.
    std::vector<LevelInfo>& levels = whole->read.levels;
    auto moved = [&](const LevelInfo* record) -> const LevelInfo* {
        if (record < levelInfoList.data() || record >= levelInfoList.data() + levelInfoList.size())
            return record;
        const auto index = static_cast<std::size_t>(record - levelInfoList.data());
        if (index < levels.size() && levels[index] == *record) return levels.data() + index;
        return LevelFile::FindLevel(levels, record->Id);
    };
    if (GameManager::IsManagerActive()) {
        GameManager* game = GameManager::Instance();
        game->selectedLevel = moved(game->selectedLevel);
    }
    // The early records stay where they are for the manager's life: a reference taken into one
    // before (the attempt's level, a replay's move list) stays good, and holds the same level.
    earlyLevels_ = std::move(levelInfoList);
    levelInfoList = std::move(levels);
}

void LevelManager::LoadData() {
    LoadLevelList();

    std::shared_ptr<LevelData> stored;
    try {
        if (DataManager::IsManagerActive()) stored = DataManager::Instance()->GetData<LevelData>();
    } catch (const std::exception& e) {
        engine::Log::Exception("LevelManager", "LoadData", e.what());
    }
    if (stored) {
        levelData = std::move(stored);
        // A record the store recovered from an unreadable value starts like a fresh one made
        // here: with the entry of level 1.
        if (DataManager::Instance()->WasRecovered<LevelData>() && levelData->levelDict.empty())
            levelData->GetLevelScore(1);
    } else {
        // Handed to the data store at once, so its next save writes the fresh record over an
        // unreadable one (kept under its ".corrupt" key) instead of meeting it at every start.
        levelData = std::make_shared<LevelData>();
        levelData->GetLevelScore(1);
        if (DataManager::IsManagerActive()) DataManager::Instance()->SetData<LevelData>(levelData);
    }
    if (levelData->currentLevel < 1) {
        engine::Log::Warning("LevelManager :: LoadData :: stored currentLevel " +
                             std::to_string(levelData->currentLevel) +
                             " of \"LevelData\" is below 1; read as 1");
        levelData->currentLevel = 1;
    }
}

void LevelManager::SaveData() {
    if (isReady && DataManager::IsManagerActive()) {
        DataManager::Instance()->SetData<LevelData>(levelData);
    }
}

bool LevelManager::IsLevelLogged(std::int32_t level) {
    // Levels 150 and 155 are logged, 151 is not.
    return level <= kLogEveryLevelUpTo || level % kLogLevelMultiple == 0;
}

void LevelManager::ReportGameResult(std::int32_t level, bool isSucceed, std::int32_t starCount) {
    RecordGameResult(level, isSucceed, starCount);
    SaveGameResult(level, isSucceed);
}

void LevelManager::RecordGameResult(std::int32_t level, bool isSucceed, std::int32_t starCount) {
    PlayerLevelScore& score = levelData->GetLevelScore(level);
    SaturatingCounter::Increment(score.playCount);
    if (IsLevelLogged(level)) {
        LogManager::LogCustom(std::string(LogConstants::EVENT_LEVEL_COMPLETED) +
                              std::to_string(level));
    }
    if (isSucceed && IsPlayedForCurrentLevel(level)) levelData->currentLevel = LevelAfter(level);
    if (starCount > score.starCount) score.starCount = starCount;
}

void LevelManager::SaveGameResult(std::int32_t level, bool isSucceed) {
    // Hand the record over first: a fresh record (the store had none) would otherwise be
    // skipped by the store's save and the result lost until the next pause.
    SaveData();
    const bool saved = DataManager::IsManagerActive() && DataManager::Instance()->SaveImmediate();
    // After the save: from the success line on the result is the player's, whatever happens
    // next. A failed save (a full disk) keeps it in memory for the next save, and the store's
    // not-saved reason puts the unsaved-progress notice on screen.
    const std::string result =
        "the result of level " + std::to_string(level) + (isSucceed ? " (won)" : " (not won)");
    if (saved) {
        engine::Log::Info("LevelManager --> " + result + " is saved");
    } else {
        engine::Log::Error("LevelManager --> " + result +
                           " is not saved yet; it stays in memory for the next save");
    }

    if (isSucceed) {
        const std::vector<ILevelSubscriber*> subscribers = levelFinished_;
        for (ILevelSubscriber* subscriber : subscribers) subscriber->LevelFinished(level);
    }
}

bool LevelManager::IsPlayedForCurrentLevel(std::int32_t level) const {
    const std::int32_t current = levelData->currentLevel;
    if (level == current) return true;
    // A current level the loader skipped is played as the next playable one (GameManager's
    // selection): winning that one is winning the current level.
    if (levelInfoList.empty() || LevelFile::FindLevel(levelInfoList, current) != nullptr)
        return false;
    const LevelInfo* standIn = LevelFile::NextLevel(levelInfoList, current);
    return standIn != nullptr && standIn->Id == level;
}

std::int32_t LevelManager::LevelAfter(std::int32_t level) const {
    // Levels the loader skipped are stepped over, so progress never sticks before one; past
    // the last level the current level is one above it, as without skips.
    if (const LevelInfo* next = LevelFile::NextLevel(levelInfoList, level)) return next->Id;
    return level < std::numeric_limits<std::int32_t>::max() ? level + 1 : level;
}

std::int32_t LevelManager::GetMaxLevel() const {
    // The last level is the whole file's; taking the rest changes nothing a caller holds.
    const_cast<LevelManager*>(this)->CompleteLevelList(true);
    return LevelFile::MaxLevelId(levelInfoList);
}

bool LevelManager::IsLevelPassed(std::int32_t level) const {
    return level <= levelData->currentLevel;
}

std::int32_t LevelManager::GetCurrentLevel() const {
    return levelData->currentLevel;
}

const LevelInfo* LevelManager::GetLevelInfo(std::int32_t levelId) const {
    if (levelId == 0) levelId = levelData->currentLevel;
    const LevelInfo* found = LevelFile::FindLevel(levelInfoList, levelId);
    if (found == nullptr && restPending_) {
        // Not among the early levels: the lookup waits for the whole file.
        const_cast<LevelManager*>(this)->CompleteLevelList(true);
        found = LevelFile::FindLevel(levelInfoList, levelId);
    }
    return found;
}

PlayerLevelScore& LevelManager::GetLevelScoreData(std::int32_t levelId) {
    return levelData->GetLevelScore(levelId);
}

std::int64_t LevelManager::GetTotalPlayCount() const {
    return levelData->GetTotalPlayCount();
}

void LevelManager::SetLevel(std::int32_t level) {
    levelData->currentLevel = level;
}

void LevelManager::AddDelegate(ILevelSubscriber* subscriber) {
    if (subscriber != nullptr) levelFinished_.push_back(subscriber);
}

void LevelManager::RemoveDelegate(ILevelSubscriber* subscriber) {
    if (subscriber == nullptr) return;
    // Searches from the back, so the latest addition goes first. A reverse iterator's base() lies
    // one past its element, hence the std::next before erasing: removing a from [a, b, a] leaves
    // [a, b].
    auto it = std::find(levelFinished_.rbegin(), levelFinished_.rend(), subscriber);
    if (it != levelFinished_.rend()) levelFinished_.erase(std::next(it).base());
}

}  // namespace tumblix
