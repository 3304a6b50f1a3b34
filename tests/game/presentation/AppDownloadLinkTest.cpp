/*
 * Checks which key of the services settings supplies the store address. Each case writes its JSON
 * as the whole Settings/Services.json of a temporary resources folder, restarts the engine on that
 * folder and compares Utilities::AppDownloadLink() with the expected address. The file has to
 * exist before the restart, so that the restarted engine finds it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "game/presentation/Utilities.h"
#include "tests/harness/EngineFixture.h"
#include "tests/harness/TempDir.h"

namespace tumblix::test {
namespace {

struct LinkCase {
    const char* name;
    const char* settings;  ///< the whole services settings file
    const char* link;      ///< expected store address
};

class AppDownloadLink : public EngineFixture, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(AppDownloadLink, ComesFromTheSocialSettingsAlone) {
    TempDir resources;
    std::filesystem::create_directories(resources / "Settings");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Restart can lead to the file being read.
    std::ofstream(resources / "Settings/Services.json", std::ios::binary) << GetParam().settings;
    Restart(TestEngineDesc(resources.Path()));
    EXPECT_EQ(Utilities::AppDownloadLink(), GetParam().link);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, AppDownloadLink,
    ::testing::Values(
        LinkCase{"social", R"({"Social": {"appDownloadLink": "https://store.example/a"}})",
                 "https://store.example/a"},
        LinkCase{"anyLetterCase", R"({"social": {"APPDOWNLOADLINK": "https://store.example/b"}})",
                 "https://store.example/b"},
        // An address elsewhere in the file is not the store address.
        LinkCase{"otherObject", R"({"Links": {"appDownloadLink": "https://store.example/c"}})", ""},
        LinkCase{"notAString", R"({"Social": {"appDownloadLink": 7}})", ""},
        LinkCase{"noObject", R"({"Social": "https://store.example/d"})", ""}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tumblix::test
