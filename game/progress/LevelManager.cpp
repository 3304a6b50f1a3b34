#include "game/progress/LevelManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/analytics/LogConstants.h"
#include "game/analytics/LogManager.h"
#include "game/progress/LevelListPrefetch.h"
#include "game/core/DataManager.h"
#include "game/puzzle/LevelFile.h"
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
        if (std::optional<LevelListPrefetch::Result> early = LevelListPrefetch::Take(path)) {
            if (early->error) std::rethrow_exception(early->error);
            for (const std::string& line : early->read.skipped) engine::Log::Error(line);
            levelInfoList = std::move(early->read.levels);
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
    } else {
        // Handed to the data store at once, so its next save writes the fresh record over an
        // unreadable one (kept under its ".corrupt" key) instead of meeting it at every start.
        levelData = std::make_shared<LevelData>();
        levelData->GetLevelScore(1);
        if (DataManager::IsManagerActive()) DataManager::Instance()->SetData<LevelData>(levelData);
    }
    if (levelData->currentLevel < 1) {
        engine::Log::Warning("LevelManager :: LoadData :: stored currentLevel " +
                             std::to_string(levelData->currentLevel) + " is below 1; read as 1");
        levelData->currentLevel = 1;
    }
}

void LevelManager::SaveData() {
    if (isReady && DataManager::IsManagerActive()) {
        DataManager::Instance()->SetData<LevelData>(levelData);
    }
}

bool LevelManager::IsLevelLogged(std::int32_t level) {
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
    if (isSucceed && level == levelData->currentLevel) levelData->currentLevel += 1;
    if (starCount > score.starCount) score.starCount = starCount;
}

void LevelManager::SaveGameResult(std::int32_t level, bool isSucceed) {
    // Hand the record over first: a fresh record (the store had none) would otherwise be
    // skipped by the store's save and the result lost until the next pause.
    SaveData();
    if (DataManager::IsManagerActive()) DataManager::Instance()->SaveImmediate();
    // After the save: from this line on the result is the player's, whatever happens next.
    engine::Log::Info("LevelManager --> the result of level " + std::to_string(level) +
                      (isSucceed ? " (won)" : " (not won)") + " is saved");

    if (isSucceed) {
        const std::vector<ILevelSubscriber*> subscribers = levelFinished_;
        for (ILevelSubscriber* subscriber : subscribers) subscriber->LevelFinished(level);
    }
}

std::int32_t LevelManager::GetMaxLevel() const {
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
    return LevelFile::FindLevel(levelInfoList, levelId);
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
    auto it = std::find(levelFinished_.rbegin(), levelFinished_.rend(), subscriber);
    if (it != levelFinished_.rend()) levelFinished_.erase(std::next(it).base());
}

}  // namespace tumblix
