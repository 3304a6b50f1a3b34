#pragma once

#include "engine/prefs/StorageArea.h"

namespace engine::web {

/// The browser's local storage of the page's origin as a StorageArea. Local storage is the one
/// durable browser store with a synchronous write: when setItem returns, the value is the
/// origin's (a reload, another tab or a restart of the browser reads it), so a Save() that
/// returns true has really saved. IndexedDB and the Cache API only confirm later, through an
/// event the frame that saved cannot wait for. A full or switched-off storage is reported as a
/// failed Set with the browser's message.
class WebStorageArea : public StorageArea {
  public:
    std::optional<std::string> Get(std::string_view key) const override;
    bool Set(std::string_view key, std::string_view value, std::string& error) override;
    void Remove(std::string_view key) override;
    std::string Describe() const override { return "the browser's local storage"; }
};

}  // namespace engine::web
