/*
 * Reads, writes and removes page storage entries through the bridge's C functions, copying each
 * key because a string_view need not end in a zero byte.
 */
#include "engine/backend/web/WebStorageArea.h"

#include <cstdlib>

#include "engine/backend/web/WebBridge.h"

namespace engine::web {

std::optional<std::string> WebStorageArea::Get(std::string_view key) const {
    char* value = tw_storage_get(std::string(key).c_str());
    if (value == nullptr) return std::nullopt;
    std::string text(value);
    // The bridge's buffer belongs to the caller, so it is freed once copied.
    std::free(value);
    return text;
}

bool WebStorageArea::Set(std::string_view key, std::string_view value, std::string& error) {
    char message[256] = {};
    if (tw_storage_set(std::string(key).c_str(), value.data(), static_cast<int>(value.size()),
                       message, sizeof message) != 0)
        return true;
    // An empty message still yields an error text.
    error = message[0] != '\0' ? message : "refused";
    return false;
}

void WebStorageArea::Remove(std::string_view key) {
    tw_storage_remove(std::string(key).c_str());
}

}  // namespace engine::web
