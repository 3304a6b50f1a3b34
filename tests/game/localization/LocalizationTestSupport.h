#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/App.h"
#include "engine/core/SystemLanguage.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "game/localization/LocalizationManager.h"
#include "tests/harness/EngineFixture.h"

namespace tumblix::test {

/// An in-memory store and the small tables of tests/fixtures/localization: English, French
/// (keys in other letter cases), German (listed inactive), Italian (malformed table).
class LocalizationFixture : public EngineFixture {
  protected:
    void SetUp() override {
        engine::Engine::Current()->desc().resourcesRoot = TUMBLIX_FIXTURES_DIR "/localization";
    }

    /// Starts a localization manager on a device of `device` language, with `stored` under
    /// "SelectedLanguage" when given; returns it once ready.
    LocalizationManager* StartManager(engine::SystemLanguage device,
                                      std::optional<std::string> stored = std::nullopt) {
        engine::Engine::Current()->desc().app.language = device;
        if (stored) engine::Prefs::SetString(LocalizationManager::kSelectedLanguageKey, *stored);
        auto* manager =
            engine().CreateObject("_LocalizationManager")->AddComponent<LocalizationManager>();
        EXPECT_TRUE(AdvanceUntil([manager] { return manager->IsReady(); }));
        return manager;
    }
};

}  // namespace tumblix::test
