#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefsBackend.h"

namespace engine {

/// The in-memory half of a store that is written as one whole document (a browser storage
/// area, the web page's IndexedDB record): every value in a sorted map, and whether anything
/// changed since the document was last written. Subclasses read the document at construction
/// and write it in Save().
class DocumentPrefs : public PrefsBackend {
  public:
    using Values = std::map<std::string, PrefsValue, std::less<>>;

    /// The value under `key`, or nullptr; valid until that key changes.
    const PrefsValue* Find(std::string_view key) const override;
    /// Stores `value` under `key`; an equal value changes nothing (and marks nothing to write).
    void Set(std::string_view key, PrefsValue value) override;
    /// Removes `key`; nothing when it is absent.
    void Delete(std::string_view key) override;
    /// Removes every key.
    void DeleteAll() override;
    /// Every key, sorted by byte value.
    std::vector<std::string> Keys() const override;

  protected:
    Values values_;
    /// Something changed since the document was last written.
    bool dirty_ = false;
};

}  // namespace engine
