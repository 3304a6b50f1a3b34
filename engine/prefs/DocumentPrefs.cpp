/*
 * Keeps the values in memory and raises the dirty flag only when a call really changes the map, so
 * repeating a stored value asks for no new write. Nothing here lowers the flag again.
 */
#include "engine/prefs/DocumentPrefs.h"

#include <utility>

namespace engine {

const PrefsValue* DocumentPrefs::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void DocumentPrefs::Set(std::string_view key, PrefsValue value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Equality covers the type as well: replacing int 1 with float 1.0 counts as a change.
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_ = true;
}

void DocumentPrefs::Delete(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void DocumentPrefs::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

std::vector<std::string> DocumentPrefs::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    // The map already iterates in byte order, so no sort is needed.
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

}  // namespace engine
