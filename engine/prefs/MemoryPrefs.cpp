/*
 * Keeps preferences in a sorted map in memory, searched directly by string_view, so a std::string
 * key is built only when Set adds a new entry.
 */
#include "engine/prefs/MemoryPrefs.h"

namespace engine {

const PrefsValue* MemoryPrefs::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void MemoryPrefs::Set(std::string_view key, PrefsValue value) {
    auto it = values_.find(key);
    if (it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
}

void MemoryPrefs::Delete(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void MemoryPrefs::DeleteAll() {
    values_.clear();
}

std::vector<std::string> MemoryPrefs::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

bool MemoryPrefs::Save() {
    ++saveCount_;
    return true;
}

}  // namespace engine
