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
    const bool recovered =
        DataManager::IsManagerActive() && DataManager::Instance()->WasRecovered<BonusData>();
    // No record, or one whose cycle number could not be read (the store kept the raw text):
    // the meter goes on at cycle 1, with whatever points could be read.
    const bool none = !stored;
    if (none) stored = std::make_shared<BonusData>();
    if ((none || recovered) && stored->bonusId == 0) stored->bonusId = 1;
    if (const std::string changed = stored->Bound(); !changed.empty())
        engine::Log::Warning("BonusManager :: LoadData :: \"BonusData\" out of bounds: " + changed);
    bonusData = stored;
}

void BonusManager::SaveData() {
    if (!isReady || !DataManager::IsManagerActive()) return;
    DataManager::Instance()->SetData<BonusData>(bonusData);
}

}  // namespace tumblix
