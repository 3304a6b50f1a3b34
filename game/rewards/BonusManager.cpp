/*
 * Takes the bonus record from the data store at start and hands it back on save. Loading comes
 * before the ready flag, which SaveData checks.
 */
#include "game/rewards/BonusManager.h"

#include <exception>
#include <string>

#include "game/core/DataManager.h"

namespace tumblix {

void BonusManager::OnStart() {
    LoadData();
    SetManagerReady();
}

void BonusManager::LoadData() {
    std::shared_ptr<BonusData> stored;
    try {
        stored = DataManager::Instance()->GetData<BonusData>();
    } catch (const std::exception& e) {
        engine::Log::Exception("BonusManager", "LoadData", e.what());
    }
    // Reached both when the store gave nothing and when reading threw. Cycles begin at 1 here,
    // while a plain BonusData starts at 0; the store gets this record at the next SaveData.
    if (!stored) {
        stored = std::make_shared<BonusData>();
        stored->bonusId = 1;
        stored->bonusPoint = 0;
    }
    bonusData = stored;
}

void BonusManager::SaveData() {
    if (!isReady || !DataManager::IsManagerActive()) return;
    DataManager::Instance()->SetData<BonusData>(bonusData);
}

}  // namespace tumblix
