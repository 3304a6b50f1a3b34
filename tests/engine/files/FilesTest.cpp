#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/files/AppendFile.h"
#include "engine/files/Files.h"
#include "tests/harness/TempDir.h"

namespace tumblix::test {
namespace {

namespace fs = std::filesystem;
using engine::AppendFile;
using engine::Files;
using engine::FileText;

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Names in `dir` other than `keep`: temporary files left behind by a write.
std::vector<std::string> Others(const fs::path& dir, const std::vector<std::string>& keep) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (std::find(keep.begin(), keep.end(), name) == keep.end()) names.push_back(name);
    }
    return names;
}

// A full disk for this process: files cannot grow past `bytes` (writes fail with EFBIG; the
// signal that would end the process is ignored) until it goes away.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }

  private:
    rlimit previous_{};
    void (*previousSignal_)(int) = nullptr;
};

struct ReadCase {
    const char* name;
    std::function<void(const fs::path&)> make;  // puts something at the path
    FileText::Status status;
    const char* why;  // part of the error; empty when read
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class FilesRead : public testing::TestWithParam<ReadCase> {};

// Whatever sits at the path, the read ends at once: only a regular file within the limit gives
// its bytes; everything else is an error naming the path and why.
TEST_P(FilesRead, TakesOnlyARegularFileWithinTheLimit) {
    const ReadCase& c = GetParam();
    TempDir dir;
    const fs::path file = dir / "file.json";
    c.make(file);
    const FileText read = Files::Read(file, 1024);
    EXPECT_EQ(read.status, c.status) << read.error;
    if (c.status == FileText::Status::Read) {
        EXPECT_EQ(read.text, Slurp(file));
        EXPECT_TRUE(read.error.empty());
    } else {
        EXPECT_TRUE(read.text.empty());
        EXPECT_EQ(read.error.rfind(file.string() + ": ", 0), 0u) << read.error;
        EXPECT_NE(read.error.find(c.why), std::string::npos) << read.error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, FilesRead,
    testing::Values(
        ReadCase{"regular", [](const fs::path& p) { Put(p, "{\"a\":1}"); }, FileText::Status::Read,
                 ""},
        ReadCase{"empty", [](const fs::path& p) { Put(p, ""); }, FileText::Status::Read, ""},
        ReadCase{"atTheLimit", [](const fs::path& p) { Put(p, std::string(1024, 'x')); },
                 FileText::Status::Read, ""},
        ReadCase{"linkToARegularFile",
                 [](const fs::path& p) {
                     Put(p.string() + ".real", "[1]");
                     fs::create_symlink(p.string() + ".real", p);
                 },
                 FileText::Status::Read, ""},
        ReadCase{"missing", [](const fs::path&) {}, FileText::Status::Missing, "No such file"},
        ReadCase{"overTheLimit", [](const fs::path& p) { Put(p, std::string(1025, 'x')); },
                 FileText::Status::Refused, "larger than the limit of 1024 bytes"},
        ReadCase{"namedPipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
                 FileText::Status::Refused, "not a regular file (a named pipe)"},
        ReadCase{"linkToDevZero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
                 FileText::Status::Refused, "not a regular file (a device)"},
        ReadCase{"folder", [](const fs::path& p) { fs::create_directory(p); },
                 FileText::Status::Refused, "not a regular file (a folder)"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(FilesReplace, WritesTheNewTextAndLeavesNoOtherFile) {
    TempDir dir;
    const fs::path file = dir / "sub" / "scheduled.json";
    std::string error;
    ASSERT_TRUE(Files::Replace(file, "first", error)) << error;
    ASSERT_TRUE(Files::Replace(file, "second", error)) << error;
    EXPECT_EQ(Slurp(file), "second");
    EXPECT_TRUE(Others(dir / "sub", {"scheduled.json"}).empty());
}

// Links planted at the file or at the old fixed temporary name never carry the write outside
// the folder: the link at the file is replaced by the file, the other is left alone.
TEST(FilesReplace, NeverWritesThroughALink) {
    TempDir dir;
    TempDir outside;
    const fs::path target = outside / "victim.txt";
    Put(target, "kept");
    const fs::path file = dir / "scheduled.json";
    fs::create_symlink(target, dir / "scheduled.json.tmp");
    fs::create_symlink(target, file);
    std::string error;
    ASSERT_TRUE(Files::Replace(file, "new", error)) << error;
    EXPECT_EQ(Slurp(target), "kept");
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(Slurp(file), "new");
    EXPECT_TRUE(fs::is_symlink(dir / "scheduled.json.tmp"));
}

// On a full disk the write fails, says so, and the old file stays whole.
TEST(FilesReplace, AFullDiskLeavesTheOldFileWholeAndReportsFailure) {
    TempDir dir;
    const fs::path file = dir / "scheduled.json";
    const std::string old(1560, 'o');
    Put(file, old);
    bool written = true;
    std::string error;
    {
        const FileSizeLimit full(1024);
        written = Files::Replace(file, std::string(4096, 'n'), error);
    }
    EXPECT_FALSE(written);
    EXPECT_NE(error.find(file.string() + ": cannot write: "), std::string::npos) << error;
    EXPECT_EQ(Slurp(file), old);
    EXPECT_TRUE(Others(dir.Path(), {"scheduled.json"}).empty()) << "no temporary file is left";
}

TEST(FilesReplace, AFolderAtThePathIsAFailureNamingIt) {
    TempDir dir;
    const fs::path file = dir / "shot.png";
    fs::create_directory(file);
    std::string error;
    EXPECT_FALSE(Files::Replace(file, "png", error));
    EXPECT_EQ(error.rfind(file.string() + ": cannot replace it: ", 0), 0u) << error;
    EXPECT_TRUE(Others(dir.Path(), {"shot.png"}).empty());
}

struct AppendCase {
    const char* name;
    std::function<void(const fs::path& file, const fs::path& outside)> make;
    const char* why;  // part of the open error; empty when it opens
};

void PrintTo(const AppendCase& c, std::ostream* os) {
    *os << c.name;
}

class AppendFileOpen : public testing::TestWithParam<AppendCase> {};

// Appends go to a regular file at the path and nowhere else; a link or a pipe there is refused
// at once (a pipe with no reader would have blocked the open).
TEST_P(AppendFileOpen, AppendsOnlyToARegularFileAtThePath) {
    const AppendCase& c = GetParam();
    TempDir dir;
    TempDir outside;
    const fs::path file = dir / "social" / "shares.jsonl";
    fs::create_directories(file.parent_path());
    Put(outside / "victim.txt", "kept");
    c.make(file, outside / "victim.txt");
    AppendFile out(file);
    if (*c.why == '\0') {
        ASSERT_TRUE(out.is_open()) << out.error();
        ASSERT_TRUE(out.Write("{\"a\":1}\n"));
        ASSERT_TRUE(out.Write("{\"b\":2}\n"));
        EXPECT_NE(Slurp(file).find("{\"a\":1}\n{\"b\":2}\n"), std::string::npos);
    } else {
        EXPECT_FALSE(out.is_open());
        EXPECT_FALSE(out.Write("x\n"));
        EXPECT_EQ(out.error().rfind(file.string() + ": ", 0), 0u) << out.error();
        EXPECT_NE(out.error().find(c.why), std::string::npos) << out.error();
    }
    EXPECT_EQ(Slurp(outside / "victim.txt"), "kept");
}

INSTANTIATE_TEST_SUITE_P(
    Files, AppendFileOpen,
    testing::Values(
        AppendCase{"new", [](const fs::path&, const fs::path&) {}, ""},
        AppendCase{"existing", [](const fs::path& f, const fs::path&) { Put(f, "{\"z\":0}\n"); },
                   ""},
        AppendCase{"symbolicLink",
                   [](const fs::path& f, const fs::path& o) { fs::create_symlink(o, f); },
                   "a symbolic link"},
        AppendCase{
            "namedPipe",
            [](const fs::path& f, const fs::path&) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, ":"},
        AppendCase{"folder", [](const fs::path& f, const fs::path&) { fs::create_directory(f); },
                   ":"}),
    [](const testing::TestParamInfo<AppendCase>& info) { return std::string(info.param.name); });

TEST(AppendFileWrite, AFullDiskIsAFailedWrite) {
    TempDir dir;
    AppendFile out(dir / "events.jsonl");
    ASSERT_TRUE(out.is_open()) << out.error();
    bool written = true;
    {
        const FileSizeLimit full(16);
        written = out.Write(std::string(64, 'x'));
    }
    EXPECT_FALSE(written);
    EXPECT_NE(out.error().find("cannot write"), std::string::npos) << out.error();
}

}  // namespace
}  // namespace tumblix::test
