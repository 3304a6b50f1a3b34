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
    const PrefsValue* Find(std::string_view key) const override;
    void Set(std::string_view key, PrefsValue value) override;
    void Delete(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::string> Keys() const override;
    bool Save() override;

    /// Number of Save() calls so far.
    int SaveCount() const { return saveCount_; }

  private:
    std::map<std::string, PrefsValue, std::less<>> values_;
    int saveCount_ = 0;
};

}  // namespace engine
