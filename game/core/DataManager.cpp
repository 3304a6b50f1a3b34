#include "game/core/DataManager.h"

#include <exception>
#include <variant>

#include "engine/prefs/Prefs.h"
#include "game/core/CommonData.h"
#include "game/core/SaveImmediateWriters.h"

namespace tumblix {

namespace {

// Text of a stored value of any type, for the log and the kept copy.
std::string ValueText(const engine::PrefsValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<int>(&value)) return std::to_string(*number);
    return std::to_string(std::get<float>(value));
}

}  // namespace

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
    RepairCommonData();
}

bool DataManager::StoreShowsEarlierInstall() {
    // An inventory item or level progress is first written by the grant's own commit (or a
    // later one), so either shows that an earlier start paid the grant. Other keys (the player
    // id, the language, reminders) may be saved before the grant and prove nothing.
    const std::string levelKey = "LevelData";
    for (const std::string& key : engine::Prefs::Keys()) {
        if (key.ends_with(kCorruptSuffix)) continue;
        if (key.rfind("Inventory_", 0) == 0 || key == levelKey) return true;
    }
    return false;
}

void DataManager::RepairCommonData() {
    const std::string key = GetDataKeyFromType(typeid(CommonData));
    std::shared_ptr<BaseData>* record = FindRecord(key);
    if (record == nullptr) return;
    const bool unreadable = *record == nullptr;
    const bool absent = !unreadable && !engine::Prefs::HasKey(key);
    if (!unreadable && !absent) return;
    if (unreadable) *record = std::make_shared<CommonData>();
    auto& common = static_cast<CommonData&>(**record);
    if (!common.isFirstInstall && StoreShowsEarlierInstall()) {
        common.isFirstInstall = true;
        engine::Log::Warning(
            "DataManager :: LoadData :: the general-state record is new, but the "
            "store shows an earlier install: the first-install grant is not "
            "paid again");
    }
    if (!unreadable) return;
    // The unreadable text is kept already; the fresh record takes its place at once, so the
    // next start reads it and sessions and settings are counted and saved again.
    try {
        for (const DataType& type : dataTypeDict) {
            if (type.key == key) engine::Prefs::SetString(key, type.write(common));
        }
        if (engine::Prefs::Save())
            engine::Log::Warning("DataManager :: LoadData :: \"" + key +
                                 "\" is replaced by a fresh record");
    } catch (const std::exception& e) {
        engine::Log::Exception("DataManager", "LoadData", e.what());
    }
}

std::shared_ptr<BaseData> DataManager::LoadData(const DataType& type) {
    std::string text;
    try {
        const std::optional<engine::PrefsValue> stored = engine::Prefs::Get(type.key);
        if (!stored) return type.make();
        text = ValueText(*stored);
        if (!std::holds_alternative<std::string>(*stored)) {
            throw std::runtime_error("the value under \"" + type.key + "\" is a number, not text");
        }
        if (text.empty() || text == "null") return type.make();
        return type.parse(text);
    } catch (const std::exception& e) {
        engine::Log::Exception("DataManager", "LoadData", e.what());
        KeepCorruptCopy(type.key, text);
        return nullptr;
    }
}

void DataManager::KeepCorruptCopy(const std::string& key, const std::string& text) {
    // The owner builds a fresh record that the next save writes over the key; keep the old
    // text first, flushed at once, so the player's data can still be recovered. A copy kept
    // earlier is never overwritten: the same text is kept once, another one beside it.
    std::string copyKey = key + kCorruptSuffix;
    for (int n = 2; engine::Prefs::HasKey(copyKey); ++n) {
        if (engine::Prefs::GetString(copyKey, "") == text &&
            std::holds_alternative<std::string>(*engine::Prefs::Get(copyKey)))
            return;
        copyKey = key + kCorruptSuffix + "." + std::to_string(n);
    }
    engine::Prefs::SetString(copyKey, text);
    if (engine::Prefs::Save()) {
        engine::Log::Warning("DataManager :: LoadData :: the unreadable value of \"" + key +
                             "\" is kept under \"" + copyKey + "\"");
    } else {
        engine::Log::Error("DataManager :: LoadData :: could not keep the unreadable value of \"" +
                           key + "\" under \"" + copyKey + "\"");
    }
}

void DataManager::SaveData() {
    if (!isReady) return;
    WriteRecords();
    engine::Prefs::Save();
}

void DataManager::SaveImmediate() {
    if (!isReady) return;
    WriteRecords();
    if (engine::Engine* owner = engine()) {
        if (const auto* writers = owner->Service<SaveImmediateWriters>()) writers->WriteAll();
    }
    engine::Prefs::Save();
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
        const std::string json = type->write(record);
        engine::Prefs::SetString(key, json);
        if (record.sendToPlayfab) PreparePlayfabParametes(key, json, index);
    } catch (const std::exception& e) {
        // One record that cannot be written must not keep the others from being saved.
        engine::Log::Exception("DataManager", "SaveData", e.what());
    }
}

void DataManager::PreparePlayfabParametes(const std::string& key, const std::string& json,
                                          std::size_t index) {
    if (!playfabParameters_ || index + 1 >= playfabParameters_->size()) return;
    (*playfabParameters_)[index] = key;
    (*playfabParameters_)[index + 1] = json;
}

}  // namespace tumblix
