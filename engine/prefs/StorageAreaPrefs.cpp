/*
 * Turns the cached preference values into one versioned JSON text and back, with a type tag on
 * each value so that 1 and 1.0 stay different types. The constructor fills values_ from the area
 * through Decode, and Save sends values_ back through Encode. Both Save and the destructor go by
 * dirty_, so a change that leaves that flag unset is not written.
 */
#include "engine/prefs/StorageAreaPrefs.h"

#include <cstdint>
#include <ctime>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsError.h"

namespace engine {
namespace {

constexpr const char* kContext = "StorageAreaPrefs";
constexpr int kVersion = 1;

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

std::string StorageAreaPrefs::Encode(const std::map<std::string, PrefsValue, std::less<>>& values) {
    nlohmann::ordered_json doc;
    doc["version"] = kVersion;
    // ordered_json keeps object members in a vector, so adding another member to doc while out is
    // in use could leave the reference dangling. Version is therefore set first.
    nlohmann::ordered_json& out = doc["values"] = nlohmann::ordered_json::object();
    for (const auto& entry : values) {
        nlohmann::ordered_json& slot = out[entry.first];
        if (const auto* s = std::get_if<std::string>(&entry.second)) {
            slot["s"] = *s;
        } else if (const auto* i = std::get_if<int>(&entry.second)) {
            slot["i"] = *i;
        } else {
            // A float widened to double prints digits that read back as the same float.
            slot["f"] = static_cast<double>(std::get<float>(entry.second));
        }
    }
    // Invalid UTF-8 in a stored string is replaced rather than failing the whole save.
    return doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool StorageAreaPrefs::Decode(std::string_view text,
                              std::map<std::string, PrefsValue, std::less<>>& values,
                              std::string& problem) {
    // With exceptions turned off, malformed text comes back as a discarded value, so the caller
    // gets false and a reason instead of a throw.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        problem = "not JSON";
        return false;
    }
    if (!doc.is_object() || !doc.contains("version") || !doc["version"].is_number_integer()) {
        problem = "no version";
        return false;
    }
    // Compared as long long because narrowing to int first could make 4294967297 look like version
    // 1.
    if (doc["version"].get<long long>() != kVersion) {
        problem = "unknown version " + doc["version"].dump();
        return false;
    }
    if (!doc.contains("values") || !doc["values"].is_object()) {
        problem = "no values object";
        return false;
    }
    // Entries gather in a local map, so a bad entry halfway leaves the caller's map untouched. The
    // constructor relies on this: it passes values_ itself and goes on with it after a failure.
    std::map<std::string, PrefsValue, std::less<>> read;
    for (const auto& item : doc["values"].items()) {
        const nlohmann::json& slot = item.value();
        if (!slot.is_object() || slot.size() != 1) {
            problem = "value of '" + item.key() + "' is not one typed value";
            return false;
        }
        // The tag and the JSON type must agree. {"i":2147483648} is past INT32_MAX and matches no
        // branch, so it fails the whole document rather than wrapping.
        if (slot.contains("s") && slot["s"].is_string()) {
            read.emplace(item.key(), slot["s"].get<std::string>());
        } else if (slot.contains("i") && slot["i"].is_number_integer() &&
                   slot["i"].get<long long>() >= INT32_MIN &&
                   slot["i"].get<long long>() <= INT32_MAX) {
            read.emplace(item.key(), static_cast<int>(slot["i"].get<long long>()));
        } else if (slot.contains("f") && slot["f"].is_number()) {
            // is_number also accepts integers, so {"f":2} loads as the float 2.
            read.emplace(item.key(), static_cast<float>(slot["f"].get<double>()));
        } else {
            problem = "value of '" + item.key() + "' has no readable type";
            return false;
        }
    }
    values = std::move(read);
    return true;
}

StorageAreaPrefs::StorageAreaPrefs(std::shared_ptr<StorageArea> area, std::string key)
    : area_(std::move(area)), key_(std::move(key)) {
    std::optional<std::string> stored = area_->Get(key_);
    if (!stored) return;
    std::string problem;
    if (Decode(*stored, values_, problem)) return;

    const std::string where = "preferences store '" + key_ + "' in " + area_->Describe();
    std::string aside = key_ + ".broken-" + TimeStamp();
    // Looks for a name that holds nothing, so an earlier copy is not overwritten: a second copy
    // within the same second ends in "-2".
    for (int n = 2; area_->Get(aside); ++n)
        aside = key_ + ".broken-" + TimeStamp() + "-" + std::to_string(n);
    std::string error;
    // The copy must succeed before the original is removed. If the area refuses it, the throw
    // leaves the unreadable text under key_.
    if (!area_->Set(aside, *stored, error)) {
        throw PrefsError(where + " is broken (" + problem + ") and cannot be kept aside: " + error);
    }
    area_->Remove(key_);
    movedAside_ = aside;
    Log::Error(where + " is broken (" + problem + "); kept it as '" + aside +
                   "' and started a fresh store",
               kContext);
}

StorageAreaPrefs::~StorageAreaPrefs() {
    if (dirty_) Save();
}

// dirty_ is cleared after the area has accepted the text, so a refused save is tried again in full
// by the next call.
bool StorageAreaPrefs::Save() {
    if (!dirty_) return true;
    std::string error;
    if (!area_->Set(key_, Encode(values_), error)) {
        Log::Error("preferences store '" + key_ + "' in " + area_->Describe() +
                       " cannot be saved: " + error + "; the changes stay pending",
                   kContext);
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace engine
