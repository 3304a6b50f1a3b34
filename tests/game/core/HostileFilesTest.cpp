// Every file the game reads, each planted in turn as a hostile file: nested a hundred thousand
// levels deep, larger than any limit, a named pipe, a link to /dev/zero, a folder. Each reader
// ends at once (a hang would stop the test, a crash the program), falls back to its defaults,
// and gives an error that names the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/automation/Script.h"
#include "engine/core/Log.h"
#include "engine/json/Records.h"
#include "engine/resources/Resources.h"
#include "game/levels/LevelFile.h"
#include "game/levels/LevelFileError.h"
#include "game/localization/Translation.h"
#include "services/eventlog/JsonLineLog.h"
#include "services/notifications/LocalNotificationService.h"
#include "services/social/SocialProfile.h"
#include "tests/harness/EngineFixture.h"
#include "tests/harness/TempDir.h"

namespace tumblix::test {
namespace {

namespace fs = std::filesystem;

// One reader of the game: where its file sits in the folder, a well-formed file of it around a
// JSON value (for the nested case), and the read itself, which says whether it fell back to its
// defaults and hands back the error it returned (readers that log say it in the log instead).
struct Reader {
    const char* name;
    const char* relative;
    bool json;  // parsed as JSON (the nested case applies)
    std::function<std::string(const std::string& value)> wrap;
    std::function<bool(const fs::path& dir, engine::Engine& engine, std::string& error)> read;
};

const Reader kReaders[] = {
    {"levelFile", "Json/Levels.json", true,
     [](const std::string& v) { return "[{\"Id\":1,\"Extra\":" + v + "}]"; },
     [](const fs::path&, engine::Engine&, std::string& error) {
         try {
             return LevelFile::Load().empty();
         } catch (const LevelFileError& e) {
             error = e.what();
             return true;
         }
     }},
    {"translation", "Localization/Translation-English.json", true,
     [](const std::string& v) { return "{\"KeyList\":[{\"Key\":\"k\",\"Value\":" + v + "}]}"; },
     [](const fs::path&, engine::Engine&, std::string& error) {
         const std::optional<std::string> text =
             engine::Resources::LoadText("Localization/Translation-English");
         if (!text) return true;
         Translation table;
         try {
             engine::json::ParseInto(*text, table,
                                     {.keys = engine::json::KeyMatch::IgnoreCase,
                                      .source = "Localization/Translation-English"});
         } catch (const std::exception& e) {
             error = e.what();
             return true;
         }
         return table.KeyList.empty();
     }},
    {"scheduledNotifications", "notifications/scheduled.json", true,
     [](const std::string& v) { return "{\"nextId\":2,\"scheduled\":[" + v + "]}"; },
     [](const fs::path& dir, engine::Engine& engine, std::string&) {
         services::notifications::LocalNotificationService service(
             engine, {.file = dir / "notifications/scheduled.json",
                      .notifier = nullptr,
                      .trace = {},
                      .clock = {}});
         return service.Scheduled().empty() && service.Channels().empty();
     }},
    {"socialProfile", "social/profile.json", true,
     [](const std::string& v) { return "{\"id\":\"1\",\"name\":\"A\",\"friends\":[" + v + "]}"; },
     [](const fs::path& dir, engine::Engine&, std::string& error) {
         return !services::social::SocialProfile::Load(dir, error).has_value();
     }},
    {"script", "run.txt", false, [](const std::string& v) { return "wait 1\n# " + v + "\n"; },
     [](const fs::path& dir, engine::Engine&, std::string& error) {
         return !engine::Script::Load((dir / "run.txt").string(), error).has_value();
     }},
};

enum class Hostile { Nested, Huge, Pipe, DevZero, Folder };

struct HostileCase {
    Hostile kind;
    const char* name;
};

const HostileCase kHostile[] = {{Hostile::Nested, "nested"},
                                {Hostile::Huge, "huge"},
                                {Hostile::Pipe, "namedPipe"},
                                {Hostile::DevZero, "linkToDevZero"},
                                {Hostile::Folder, "folder"}};

void Plant(const Reader& reader, Hostile kind, const fs::path& file) {
    fs::create_directories(file.parent_path());
    switch (kind) {
        case Hostile::Nested: {
            const std::size_t depth = 100000;
            std::ofstream(file, std::ios::binary)
                << reader.wrap(std::string(depth, '[') + std::string(depth, ']'));
            break;
        }
        case Hostile::Huge:  // 64 MiB without using the disk: over every reader's limit
            std::ofstream(file, std::ios::binary) << reader.wrap("0");
            fs::resize_file(file, std::uintmax_t{64} << 20);
            break;
        case Hostile::Pipe:
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
            break;
        case Hostile::DevZero:
            fs::create_symlink("/dev/zero", file);
            break;
        case Hostile::Folder:
            fs::create_directory(file);
            break;
    }
}

using Param = std::tuple<int, int>;  // reader, hostile case

class HostileFiles : public EngineFixture, public testing::WithParamInterface<Param> {};

TEST_P(HostileFiles, AreRefusedByNameAndTheReaderStartsFromDefaults) {
    const Reader& reader = kReaders[std::get<0>(GetParam())];
    const HostileCase& hostile = kHostile[std::get<1>(GetParam())];
    TempDir dir;
    Restart(TestEngineDesc(dir.Path()));
    const fs::path file = dir / reader.relative;
    Plant(reader, hostile.kind, file);

    std::string error;
    EXPECT_TRUE(reader.read(dir.Path(), engine(), error)) << "the reader kept what it read";

    // The file is named (by its path, or by its resource name) with the reason, in the error the
    // reader returned or in one line of the log.
    const std::string named = fs::path(reader.relative).stem().string();
    std::vector<std::string> lines;
    if (!error.empty()) lines.push_back(error);
    for (const std::string& line : log().Texts(engine::LogLevel::Error))
        if (line.find(named) != std::string::npos) lines.push_back(line);
    ASSERT_FALSE(lines.empty()) << "nothing names " << named;
    EXPECT_LE(lines.size(), 2u) << "one clear line, not one per attempt";
    if (hostile.kind != Hostile::Folder) {
        const char* why = hostile.kind == Hostile::Nested ? "nested deeper than 64"
                          : hostile.kind == Hostile::Huge ? "larger than the limit"
                          : hostile.kind == Hostile::Pipe ? "a named pipe"
                                                          : "a device";
        bool said = false;
        for (const std::string& line : lines) said = said || line.find(why) != std::string::npos;
        EXPECT_TRUE(said) << "no line says \"" << why << "\": " << lines.front();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryReader, HostileFiles, testing::ValuesIn([] {
                             // Every reader with every case; nesting only where the file is JSON.
                             std::vector<Param> params;
                             for (int r = 0; r < static_cast<int>(std::size(kReaders)); ++r)
                                 for (int h = 0; h < static_cast<int>(std::size(kHostile)); ++h)
                                     if (kReaders[r].json || kHostile[h].kind != Hostile::Nested)
                                         params.emplace_back(r, h);
                             return params;
                         }()),
                         [](const testing::TestParamInfo<Param>& info) {
                             return std::string(kReaders[std::get<0>(info.param)].name) + "_" +
                                    kHostile[std::get<1>(info.param)].name;
                         });

// Every file the game writes outside the store, with symbolic links planted at its path and at
// the temporary name it once used, both pointing outside the folder: the write stays inside.
struct Writer {
    const char* name;
    const char* relative;
    std::function<void(const fs::path& dir, engine::Engine& engine)> write;
};

const Writer kWriters[] = {
    {"scheduledNotifications", "notifications/scheduled.json",
     [](const fs::path& dir, engine::Engine& engine) {
         services::notifications::LocalNotificationService service(
             engine, {.file = dir / "notifications/scheduled.json",
                      .notifier = nullptr,
                      .trace = {},
                      .clock = {}});
         service.RegisterNotificationChannel({.id = "high"});
     }},
    {"socialShares", "social/shares.jsonl",
     [](const fs::path& dir, engine::Engine&) {
         services::eventlog::JsonLineLog log("LocalSocialNetwork",
                                             {.file = dir / "social/shares.jsonl", .trace = {}});
         log.Append(log.Line("shareLink"), "shareLink", nullptr);
     }},
    {"analytics", "analytics/GameAnalytics.jsonl",
     [](const fs::path& dir, engine::Engine&) {
         services::eventlog::JsonLineLog log(
             "GameAnalytics", {.file = dir / "analytics/GameAnalytics.jsonl", .trace = {}});
         log.Append(log.Line("design"), "LevelStarted_1", nullptr);
     }},
    {"logFile", "tumblix.log",
     [](const fs::path& dir, engine::Engine&) {
         const int sink = engine::Log::AddFileSink((dir / "tumblix.log").string());
         engine::Log::Info("a line");
         if (sink >= 0) engine::Log::RemoveSink(sink);
     }},
};

class HostileWriteTargets : public EngineFixture, public testing::WithParamInterface<int> {};

TEST_P(HostileWriteTargets, NeverCarryAWriteOutsideTheFolder) {
    const Writer& writer = kWriters[GetParam()];
    TempDir dir;
    TempDir outside;
    const fs::path victim = outside / "victim.txt";
    std::ofstream(victim) << "kept";
    const fs::path file = dir / writer.relative;
    fs::create_directories(file.parent_path());
    fs::create_symlink(victim, file);
    fs::create_symlink(victim, file.string() + ".tmp");
    writer.write(dir.Path(), engine());
    std::ifstream in(victim);
    const std::string after{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(after, "kept");
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, HostileWriteTargets,
                         testing::Range(0, static_cast<int>(std::size(kWriters))),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(kWriters[info.param].name);
                         });

}  // namespace
}  // namespace tumblix::test
