/*
 * Checks how Resources turns a path without an extension into a file under one root folder, and
 * what it logs when it cannot. The fixture builds a temporary root and an engine that names it;
 * tests put small files there and then ask through the static calls, which resolve against that
 * engine's root. The last test does without the fixture, because it compares the root before and
 * after engines exist.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tests/harness/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::Resources;

// Resources rooted in a fresh folder, inside a parent that also holds a file outside the root.
class ResourcesTest : public testing::Test {
  protected:
    // The file beside the root is real, so "../secret" would find something if the path were let
    // through; a refusal cannot be mistaken for a plain miss.
    void SetUp() override {
        fs::create_directories(root_);
        Put(dir_ / "secret.json", "outside");
    }

    // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
    // statement, so the text is on disk before a test reads it.
    void Put(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // The order of these three members matters: root_ is built from dir_, and engine_ from root_.
    tumblix::test::TempDir dir_;
    fs::path root_ = dir_ / "resources";
    engine::Engine engine_{engine::EngineDesc{.resourcesRoot = root_}};
};

struct TextRow {
    const char* name;
    std::vector<const char*> files;  // created under the root, each holding its own name
    // Since a file holds its own name, the loaded text tells which candidate won.
    std::string expected;
};

TEST_F(ResourcesTest, LoadTextTriesJsonThenTxtThenNoExtension) {
    const std::vector<TextRow> rows = {
        {"json only", {"Json/Levels.json"}, "Json/Levels.json"},
        {"txt only", {"Json/Levels.txt"}, "Json/Levels.txt"},
        {"bare only", {"Json/Levels"}, "Json/Levels"},
        {"json wins over txt and bare",
         {"Json/Levels", "Json/Levels.txt", "Json/Levels.json"},
         "Json/Levels.json"},
        {"txt wins over bare", {"Json/Levels", "Json/Levels.txt"}, "Json/Levels.txt"},
        {"a folder is not a file",
         {"Json/Levels.json/inner", "Json/Levels.txt"},
         "Json/Levels.txt"},
    };
    for (const TextRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the files of the row before, which could otherwise win; on the first row there is
        // nothing to remove and that is no error.
        fs::remove_all(root_ / "Json");
        for (const char* file : row.files) Put(root_ / file, file);
        EXPECT_EQ(Resources::LoadText("Json/Levels"), row.expected);
    }
}

TEST_F(ResourcesTest, LoadTextDropsAByteOrderMarkOnly) {
    // The same three bytes stand at both ends: the leading ones go, while the trailing ones are
    // content and stay.
    Put(root_ / "Localization/Languages.json", "\xEF\xBB\xBF[\"English\"] \xEF\xBB\xBF");
    EXPECT_EQ(Resources::LoadText("Localization/Languages"), "[\"English\"] \xEF\xBB\xBF");
}

TEST_F(ResourcesTest, AMissingResourceIsLoggedWithItsPath) {
    engine::LogCapture log;
    EXPECT_EQ(Resources::LoadText("Json/Nothing"), std::nullopt);
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.Texts(LogLevel::Error)[0],
              "resource \"Json/Nothing\" not found: no Json/Nothing.json, Json/Nothing.txt or "
              "Json/Nothing in " +
                  root_.string());
}

TEST_F(ResourcesTest, FindFileTakesTheFirstExtensionThatExists) {
    Put(root_ / "Audio/pop.ogg", "ogg");
    Put(root_ / "Audio/both.wav", "wav");
    Put(root_ / "Audio/both.ogg", "ogg");
    EXPECT_EQ(Resources::FindFile("Audio/pop", {".wav", ".ogg"}), root_ / "Audio/pop.ogg");
    EXPECT_EQ(Resources::FindFile("Audio/both", {".wav", ".ogg"}), root_ / "Audio/both.wav");
    // With no extensions given, the path is taken as it stands.
    EXPECT_EQ(Resources::FindFile("Audio/pop.ogg", {}), root_ / "Audio/pop.ogg");

    engine::LogCapture log;
    // The quiet lookup runs first, while the log is still empty; the same miss through FindFile
    // then adds the error.
    EXPECT_EQ(Resources::TryFindFile("Sprites/none", {".png"}), std::nullopt);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Resources::FindFile("Sprites/none", {".png"}), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no Sprites/none.png in"));
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRefused) {
    // A climb out, a climb hidden behind a folder, an absolute path and an empty one.
    const std::vector<std::string> paths = {"../secret", "Json/../../secret",
                                            (dir_ / "secret").string(), ""};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        engine::LogCapture log;
        EXPECT_EQ(Resources::LoadText(path), std::nullopt);
        EXPECT_EQ(Resources::TryFindFile(path, {".json"}), std::nullopt);
        // One line from each call: a refusal is logged even by TryFindFile, which stays silent on
        // a plain miss.
        ASSERT_EQ(log.Texts(LogLevel::Error).size(), 2u);
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test that leaves the reason after the colon open.
        EXPECT_EQ(
            log.Texts(LogLevel::Error)[0].rfind("refused resource path \"" + path + "\": ", 0), 0u)
            << log.Texts(LogLevel::Error)[0];
    }
}

TEST(ResourcesRoot, DefaultsToTheFolderNextToTheExecutableUnlessTheEngineNamesOne) {
    const auto root = Resources::Root();
    ASSERT_TRUE(root.has_value());
    // Compares the folders on disk and not their spelling, so the default folder has to exist.
    EXPECT_TRUE(fs::equivalent(*root, fs::path(TUMBLIX_BIN_DIR) / "resources")) << *root;
    engine::Engine plain;
    EXPECT_EQ(Resources::Root(), Resources::DefaultRoot());
    // Made while the plain engine still lives, yet its root is the one reported, and the folder
    // need not exist.
    engine::Engine named(engine::EngineDesc{.resourcesRoot = "/no/such/place"});
    EXPECT_EQ(Resources::Root(), fs::path("/no/such/place"));
}

}  // namespace
