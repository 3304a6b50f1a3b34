#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/prefs/PrefsBackend.h"

namespace engine {

/// A preferences store that lives in memory only (tests, headless runs). Save() always
/// succeeds and is counted.
class MemoryPrefs : public PrefsBackend {
  public:
    MemoryPrefs() = default;
    /// A memory store standing in for a store that could not be opened; `notSavedReason`
    /// says why nothing is saved (shown to the player).
    explicit MemoryPrefs(std::string notSavedReason) : notSavedReason_(std::move(notSavedReason)) {}
    /// The reason given at construction; empty for a plain memory store.
    std::string NotSavedReason() const override { return notSavedReason_; }
    /// The value under `key`, or nullptr; valid until that key changes.
    const PrefsValue* Find(std::string_view key) const override;
    /// Stores `value` under `key`, replacing a value of any type.
    void Set(std::string_view key, PrefsValue value) override;
    /// Removes `key`; nothing when it is absent.
    void Delete(std::string_view key) override;
    /// Removes every key.
    void DeleteAll() override;
    /// Every key, sorted by byte value.
    std::vector<std::string> Keys() const override;
    /// Always succeeds; counts the call.
    bool Save() override;

    /// Number of Save() calls so far.
    int SaveCount() const { return saveCount_; }

  private:
    std::map<std::string, PrefsValue, std::less<>> values_;
    int saveCount_ = 0;
    std::string notSavedReason_;
};

}  // namespace engine
