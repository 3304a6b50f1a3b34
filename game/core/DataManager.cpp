#include "game/core/DataManager.h"

#include <exception>
#include <variant>

#include "engine/prefs/Prefs.h"
#include "engine/prefs/StoredValues.h"
#include "game/core/CommonData.h"
#include "game/core/SaveImmediateWriters.h"

namespace tumblix {

void DataManager::OnStart() {
    LoadData();
    SetManagerReady();
    StartRoutine(UploadRoutine());
}

engine::Routine DataManager::UploadRoutine() {
    co_await engine::WaitForSeconds(kUploadFirstDelay);
    while (true) {
        SendToPlayfab();
        co_await engine::WaitForSeconds(kUploadPeriod);
    }
}

void DataManager::SendToPlayfab() {
    // No online service: the flagged pairs stay in playfabParameters and nothing is sent.
    ++uploadHookRuns_;
}

std::string DataManager::GetDataKeyFromType(std::type_index type) const {
    for (const auto& registered : dataTypeDict) {
        if (registered.type == type) return registered.key;
    }
    return {};
}

std::shared_ptr<BaseData>* DataManager::FindRecord(const std::string& key) {
    for (auto& [recordKey, record] : dataDict) {
        if (recordKey == key) return &record;
    }
    return nullptr;
}

void DataManager::StoreRecord(const std::string& key, std::shared_ptr<BaseData> record) {
    if (std::shared_ptr<BaseData>* existing = FindRecord(key)) {
        *existing = std::move(record);
    } else {
        dataDict.emplace_back(key, std::move(record));
    }
}

void DataManager::LoadData() {
    if (GetDataKeyFromType(typeid(CommonData)).empty()) AddDataType<CommonData>(kCommonDataKey);
    for (const DataType& type : dataTypeDict) StoreRecord(type.key, LoadData(type));
}

bool DataManager::StoreShowsEarlierInstall() {
    // The inventory and the other records are first written by the grant's own commit (or a
    // later one), so any of them shows that an earlier start paid the grant. Other keys (the
    // player id, the language, reminders) may be saved before the grant and prove nothing.
    for (const std::string& key : engine::Prefs::Keys()) {
        if (engine::IsKeptCopyKey(key)) continue;
        if (key.starts_with(VelmoraConstants::PLAYERPREFS_INVENTORY_PREFIX) ||
            key == VelmoraConstants::DATA_KEY_LEVEL || key == "BonusData")
            return true;
    }
    return false;
}

void DataManager::KeepInstall(BaseData& record) {
    auto& common = static_cast<CommonData&>(record);
    if (common.isFirstInstall || !StoreShowsEarlierInstall()) return;
    common.isFirstInstall = true;
    engine::Log::Warning(std::string("DataManager :: LoadData :: \"") + kCommonDataKey +
                         "\" is new or lacks the first-install flag, but the store shows an "
                         "earlier install: the first-install grant is not paid again");
}

std::shared_ptr<BaseData> DataManager::LoadData(const DataType& type) {
    const bool isCommon = type.type == std::type_index(typeid(CommonData));
    std::shared_ptr<BaseData> record;
    std::string why;
    try {
        const std::optional<engine::PrefsValue> stored = engine::Prefs::Get(type.key);
        const auto* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
        if (!stored || (text && (text->empty() || *text == "null"))) {
            record = type.make();
            if (isCommon) KeepInstall(*record);
            return record;
        }
        // A stored general record that lacks the grant's flag beside keys only the grant's
        // commit writes is damaged too: whatever the text holds, the grant is paid once.
        if (!text) {
            why = "the value under \"" + type.key + "\" is a number, not text";
        } else {
            std::vector<std::string> badFields;
            record = type.parse(*text, badFields);
            for (const std::string& field : badFields) why += (why.empty() ? "" : "; ") + field;
            if (isCommon) KeepInstall(*record);
            if (why.empty()) return record;
            why += " (read as the default; the other fields are kept)";
        }
    } catch (const std::exception& e) {
        why = e.what();
        record = nullptr;
    }
    // Unreadable, whole or in part: keep the raw text, start from defaults (or what could be
    // read) and save at once, so the next start reads the repaired record.
    if (!record) {
        record = type.make();
        if (isCommon) KeepInstall(*record);
    }
    recovered_.push_back(type.key);
    try {
        std::string scratch;
        engine::RecoverUnreadable(
            {.key = type.key, .who = "DataManager", .operation = "LoadData", .why = why},
            std::string(type.write(*record, scratch)));
    } catch (const std::exception& e) {
        engine::Log::Exception("DataManager", "LoadData", e.what());
    }
    return record;
}

void DataManager::SaveData() {
    if (!isReady) return;
    WriteRecords();
    engine::Prefs::Save();
}

bool DataManager::SaveImmediate() {
    if (!isReady) return false;
    WriteRecords();
    if (engine::Engine* owner = engine()) {
        if (const auto* writers = owner->Service<SaveImmediateWriters>()) writers->WriteAll();
    }
    return engine::Prefs::Save();
}

void DataManager::WriteRecords() {
    if (!playfabParameters_) {
        std::size_t flagged = 0;
        for (const auto& [key, record] : dataDict) {
            if (record && record->sendToPlayfab) ++flagged;
        }
        playfabParameters_.emplace(flagged * 2);
    }
    std::size_t index = 0;
    for (auto& [key, record] : dataDict) {
        if (!record) continue;
        SaveData(key, *record, index);
        if (record->sendToPlayfab) index += 2;
    }
}

void DataManager::SaveData(const std::string& key, BaseData& record, std::size_t index) {
    try {
        record.PreSave();
        const DataType* type = nullptr;
        for (const auto& registered : dataTypeDict) {
            if (registered.key == key) type = &registered;
        }
        if (type == nullptr) return;
        std::string scratch;
        const std::string_view json = type->write(record, scratch);
        engine::Prefs::SetString(key, json);
        if (record.sendToPlayfab) PreparePlayfabParametes(key, json, index);
    } catch (const std::exception& e) {
        // One record that cannot be written must not keep the others from being saved.
        engine::Log::Exception("DataManager", "SaveData", e.what());
    }
}

void DataManager::PreparePlayfabParametes(const std::string& key, std::string_view json,
                                          std::size_t index) {
    if (!playfabParameters_ || index + 1 >= playfabParameters_->size()) return;
    (*playfabParameters_)[index] = key;
    (*playfabParameters_)[index + 1] = json;
}

}  // namespace tumblix
