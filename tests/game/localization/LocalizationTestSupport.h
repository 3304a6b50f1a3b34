#pragma once

#include <filesystem>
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
    static constexpr const char* kTables = TUMBLIX_FIXTURES_DIR "/localization";

  protected:
    LocalizationFixture() : EngineFixture(TestEngineDesc(kTables)) {}

    /// The test's engine made again for a device of `device` language, reading the tables
    /// below `root`; before the test builds anything.
    void UseDevice(engine::SystemLanguage device, std::filesystem::path root = kTables) {
        engine::EngineDesc desc = TestEngineDesc(std::move(root));
        desc.app.language = device;
        Restart(std::move(desc));
    }

    /// Starts a localization manager on a device of `device` language (the engine is made again
    /// for it unless UseDevice gave it already), with `stored` under "SelectedLanguage" when
    /// given; returns it once ready.
    LocalizationManager* StartManager(engine::SystemLanguage device,
                                      std::optional<std::string> stored = std::nullopt) {
        if (engine().desc().app.language != device) {
            EXPECT_EQ(engine().ObjectCount(), 0u) << "UseDevice comes before what the test builds";
            UseDevice(device);
        }
        if (stored) engine::Prefs::SetString(LocalizationManager::kSelectedLanguageKey, *stored);
        auto* manager =
            engine().CreateObject("_LocalizationManager")->AddComponent<LocalizationManager>();
        EXPECT_TRUE(AdvanceUntil([manager] { return manager->IsReady(); }));
        return manager;
    }
};

}  // namespace tumblix::test
