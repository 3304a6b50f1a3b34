#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/json/Records.h"
#include "game/core/BaseData.h"
#include "game/core/SingletonComponent.h"
#include "game/util/VelmoraConstants.h"

namespace tumblix {

/// The data store: keeps the persisted records in memory and writes each as compact JSON to the
/// preferences store under its registered key. Record types are registered before the store
/// starts; at start it loads every registered record once (CommonData last), becomes ready, and
/// from then on writes all records on every pause, on quit and on SaveImmediate() (which adds
/// every inventory item, all in one commit).
///
/// One rule for every record (engine::RecoverUnreadable): a stored value that cannot be read is
/// logged in one error line naming its key, its raw text is kept aside (a bounded number of
/// copies, ".corrupt", ".corrupt.2", ...), the record starts from its defaults and is saved at
/// once, so the error is met once, not at every start. Records are read field by field: a field
/// that does not fit takes its default and the others are kept (a paid ads removal survives a
/// damaged tutorial list). A fresh "CommonData" (absent, empty, "null" or unreadable) counts the
/// first install as done when the store shows an earlier start, so the grant is paid once.
/// Main thread only.
class DataManager final : public SingletonComponent<DataManager> {
  public:
    /// Key of the store's own record.
    static constexpr const char* kCommonDataKey = VelmoraConstants::DATA_KEY_COMMON;
    /// Seconds (scaled) from the start to the first run of the upload hook.
    static constexpr float kUploadFirstDelay = 60.0f;
    /// Seconds (scaled) between later runs of the upload hook.
    static constexpr float kUploadPeriod = 120.0f;

    /// Registers record class T (derived from BaseData, default-constructible, with a static
    /// Fields()) under `key`. Must come before the store starts. Registering a class or a key
    /// twice throws std::invalid_argument (a programming error). A record that keeps its text
    /// between saves has a `JsonText() const` giving engine::json::Write's bytes, or those with
    /// whitespace between tokens (as LevelData has); the store then writes that text, and tells
    /// the record read from a stored text that text's length (`KeepStoredLength(size)`), which
    /// the kept text may take on so that the first save overwrites the value in place.
    template <class T>
    void AddDataType(std::string key);

    /// The in-memory record of T: the very object the store writes, so changes need no further
    /// call. Null when T is not registered. Throws
    /// std::out_of_range when T was registered after the store loaded (it has no record).
    template <class T>
    std::shared_ptr<T> GetData();

    /// True when the stored value of T could not be read (whole or in part) at the load and
    /// was recovered (kept aside, replaced by defaults or by what could be read).
    template <class T>
    bool WasRecovered() const {
        const std::string key = GetDataKeyFromType(typeid(T));
        return std::find(recovered_.begin(), recovered_.end(), key) != recovered_.end();
    }

    /// Makes `data` the in-memory record of T (nothing is written yet); nothing when T is not
    /// registered.
    template <class T>
    void SetData(std::shared_ptr<T> data);

    /// Registers CommonData under "CommonData" (unless registered), then loads every
    /// registered record in registration order.
    void LoadData() override;
    /// Writes every present record and flushes the preferences store once; nothing before the
    /// store is ready.
    void SaveData() override;
    /// Writes every present record and every inventory item and commits them in one store
    /// transaction, so that a change acknowledged to the player (a win, a grant) is never
    /// half saved; owners call it right after such a change. Nothing before the store is ready.
    /// Returns false when the save failed (the store logged why; the changes stay in memory).
    bool SaveImmediate();

    /// A wait that holds once the data store exists and is ready.
    static engine::WaitUntil WaitForActivation() { return ActivationWait(); }

    /// Key/JSON pairs of the records flagged for upload, refreshed on every save; none before
    /// the first save. Nothing uploads them.
    const std::optional<std::vector<std::string>>& playfabParameters() const {
        return playfabParameters_;
    }
    /// Times the (empty) upload hook has run.
    int uploadHookRuns() const { return uploadHookRuns_; }

  protected:
    /// Loads, marks the store ready and schedules the upload hook.
    void OnStart() override;

  private:
    struct DataType {
        std::type_index type;
        std::string key;
        std::function<std::shared_ptr<BaseData>()> make;
        /// Reads field by field: a field that does not fit keeps its default and is named in
        /// `badFields`; malformed text throws.
        std::function<std::shared_ptr<BaseData>(const std::string& text,
                                                std::vector<std::string>& badFields)>
            parse;
        /// The record's text: the record's own kept text, or written into `scratch`.
        std::function<std::string_view(const BaseData& record, std::string& scratch)> write;
    };

    std::string GetDataKeyFromType(std::type_index type) const;
    /// Writes every present record into the preferences store without committing.
    void WriteRecords();
    /// Loads one record by the rule above (an unreadable one is recovered and saved).
    std::shared_ptr<BaseData> LoadData(const DataType& type);
    /// Marks a fresh general-state record as installed when the store shows an earlier install.
    static void KeepInstall(BaseData& common);
    /// True when the store holds a key that only the first-install grant's commit (or a later
    /// one) writes.
    static bool StoreShowsEarlierInstall();
    void SaveData(const std::string& key, BaseData& record, std::size_t index);
    void PreparePlayfabParametes(const std::string& key, std::string_view json, std::size_t index);
    void SendToPlayfab();
    engine::Routine UploadRoutine();
    std::shared_ptr<BaseData>* FindRecord(const std::string& key);
    void StoreRecord(const std::string& key, std::shared_ptr<BaseData> record);

    std::vector<std::pair<std::string, std::shared_ptr<BaseData>>> dataDict;
    std::vector<DataType> dataTypeDict;
    std::optional<std::vector<std::string>> playfabParameters_;
    std::vector<std::string> recovered_;  // keys whose stored value was recovered at the load
    int uploadHookRuns_ = 0;
};

template <class T>
void DataManager::AddDataType(std::string key) {
    static_assert(std::is_base_of_v<BaseData, T>, "records derive from BaseData");
    const std::type_index type(typeid(T));
    for (const auto& registered : dataTypeDict) {
        if (registered.type == type || registered.key == key) {
            throw std::invalid_argument(std::string("DataManager :: AddDataType :: ") +
                                        TypeName<T>() + " under \"" + key +
                                        "\" is registered already");
        }
    }
    dataTypeDict.push_back(DataType{
        .type = type,
        .key = key,
        .make = [] { return std::make_shared<T>(); },
        .parse =
            [key](const std::string& text, std::vector<std::string>& badFields) {
                auto record = std::make_shared<T>();
                engine::json::ParseInto(text, *record, {.source = key, .fieldErrors = &badFields});
                if constexpr (requires { record->KeepStoredLength(text.size()); })
                    record->KeepStoredLength(text.size());
                return std::shared_ptr<BaseData>(std::move(record));
            },
        .write = [](const BaseData& record, std::string& scratch) -> std::string_view {
            const T& typed = static_cast<const T&>(record);
            if constexpr (requires {
                              { typed.JsonText() } -> std::convertible_to<std::string_view>;
                          }) {
                return typed.JsonText();
            } else {
                scratch = engine::json::Write(typed);
                return scratch;
            }
        },
    });
}

template <class T>
std::shared_ptr<T> DataManager::GetData() {
    const std::string key = GetDataKeyFromType(typeid(T));
    if (key.empty()) return nullptr;
    std::shared_ptr<BaseData>* record = FindRecord(key);
    if (record == nullptr) {
        throw std::out_of_range("DataManager :: GetData :: no record loaded under \"" + key +
                                "\" (registered after the store started)");
    }
    return std::static_pointer_cast<T>(*record);
}

template <class T>
void DataManager::SetData(std::shared_ptr<T> data) {
    try {
        const std::string key = GetDataKeyFromType(typeid(T));
        if (key.empty()) return;
        StoreRecord(key, std::move(data));
    } catch (const std::exception& e) {
        engine::Log::Exception("DataManager", "SaveData<T>", e.what());
    }
}

}  // namespace tumblix
