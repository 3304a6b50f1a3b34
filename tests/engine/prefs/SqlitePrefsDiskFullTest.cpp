// The store on a small tmpfs filled to the last byte: a save fails, says so and keeps its
// changes; the file keeps the values saved before; once space returns the next save writes
// everything. Mounting needs root: elsewhere the case is skipped with a message.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefs.h"
#include "tests/harness/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A 512 KiB tmpfs mounted on a fresh folder for the test's lifetime.
class SmallDisk {
  public:
    // A failed setup is recorded in why_ instead of thrown, so that a test can skip with the
    // reason.
    SmallDisk() {
        if (geteuid() != 0) {
            why_ = "not running as root";
            return;
        }
        if (mount("tmpfs", dir_.Path().c_str(), "tmpfs", 0, "size=512k") != 0) {
            why_ = std::string("mount failed: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        // This runs before the member dir_ is destroyed, so the folder is no longer a mount point
        // when its own cleanup comes. MNT_DETACH lets the unmount succeed even if a file on it is
        // still open.
        if (mounted_) umount2(dir_.Path().c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    fs::path operator/(const std::string& name) const { return dir_.Path() / name; }

    // Writes a filler file until the disk is full.
    void Fill() {
        std::ofstream filler(*this / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        // The stream turns false at the first write that fails, which is what ends the loop.
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    void Free() { fs::remove(*this / "filler"); }

  private:
    // Declared first so that the folder exists before the constructor body mounts onto it.
    tumblix::test::TempDir dir_;
    bool mounted_ = false;
    std::string why_;
};

TEST(SqlitePrefsDiskFull, AFullDiskKeepsTheSavedValuesAndTheNextSaveAfterSpaceReturnsWrites) {
    SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "disk-full case skipped: it mounts a 512 KiB tmpfs, which needs root ("
                     << disk.why() << ")";
    const fs::path path = disk / "prefs.sqlite";
    {
        engine::SqlitePrefs prefs(path);
        prefs.Set("LevelData", std::string(R"({"currentLevel":2})"));
        prefs.Set("Inventory_Coin", 100);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(prefs.NotSavedReason(), "");

        // Filled only after a good save, so the file already holds level 2 and 100 coins to fall
        // back on.
        disk.Fill();
        engine::LogCapture log;
        // The 64 KiB of trailing spaces leave the JSON valid but make the save need new room on
        // the disk. A tiny change might still fit into space the store already has.
        prefs.Set("LevelData", std::string(R"({"currentLevel":3})") + std::string(64 * 1024, ' '));
        prefs.Set("Inventory_Coin", 90);
        EXPECT_FALSE(prefs.Save()) << "a save onto a full disk reports its failure";
        EXPECT_TRUE(prefs.HasPendingChanges());
        EXPECT_FALSE(log.Texts(engine::LogLevel::Error).empty());
        EXPECT_EQ(*prefs.Find("Inventory_Coin"), engine::PrefsValue(90)) << "kept in memory";
        // Find and Saved differ here on purpose: 90 is the pending value, 100 the last one that
        // reached the file.
        EXPECT_EQ(prefs.Saved().at("Inventory_Coin"), engine::PrefsValue(100)) << "on disk";
        EXPECT_EQ(prefs.NotSavedReason(), engine::SqlitePrefs::kSaveFailedReason)
            << "the player is told";

        disk.Free();
        // Nothing is set again after the failure, so success here shows that the failed save left
        // its changes queued.
        EXPECT_TRUE(prefs.Save()) << "space is back: the pending changes are written";
        EXPECT_FALSE(prefs.HasPendingChanges());
        EXPECT_EQ(prefs.Saved().at("Inventory_Coin"), engine::PrefsValue(90));
        EXPECT_EQ(prefs.NotSavedReason(), "") << "saving again";
    }
    // The first store has to be closed by the scope above, since a second open of the same file is
    // refused while it lives.
    engine::SqlitePrefs reopened(path);
    EXPECT_TRUE(reopened.MovedAsidePath().empty());
    EXPECT_EQ(*reopened.Find("Inventory_Coin"), engine::PrefsValue(90));
    // The first 18 characters are exactly the JSON record; the padding after it is left out of the
    // comparison.
    EXPECT_EQ(std::get<std::string>(*reopened.Find("LevelData")).substr(0, 18),
              R"({"currentLevel":3})");
}

TEST(SqlitePrefsDiskFull, AStoreClosedOnAFullDiskOpensWithTheValuesSavedBefore) {
    SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "disk-full case skipped: it mounts a 512 KiB tmpfs, which needs root ("
                     << disk.why() << ")";
    const fs::path path = disk / "prefs.sqlite";
    {
        engine::SqlitePrefs prefs(path);
        prefs.Set("Inventory_Coin", 100);
        ASSERT_TRUE(prefs.Save());
        disk.Fill();
        engine::LogCapture log;
        // Save is not called for these two changes, so the destructor makes the only attempt to
        // write them.
        prefs.Set("Inventory_Coin", 5);
        prefs.Set("big", std::string(64 * 1024, 'x'));
    }  // the close's save fails on the full disk
    // Space must be back before the store is opened again, so that what follows tests the saved
    // data and not the full disk.
    disk.Free();
    engine::LogCapture log;
    engine::SqlitePrefs reopened(path);
    EXPECT_TRUE(reopened.MovedAsidePath().empty()) << "the store is sound";
    EXPECT_EQ(*reopened.Find("Inventory_Coin"), engine::PrefsValue(100));
    // Both halves of the failed save are absent: the coins are still 100 and the new key does not
    // exist.
    EXPECT_EQ(reopened.Find("big"), nullptr);
}

}  // namespace
