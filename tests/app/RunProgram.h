#pragma once

#include <map>
#include <string>
#include <vector>

namespace tumblix::test {

/// What a finished child program left behind.
struct ProgramResult {
    int status = -1;     ///< exit status; -1 when it did not exit normally (signal, watchdog)
    std::string output;  ///< stdout and stderr together
};

/// Runs `argv` (argv[0] a path) with extra environment variables, without a shell, and waits
/// for it; a watchdog kills it after `watchdogSeconds` of wall time (a hung run, not a timing).
ProgramResult RunProgram(const std::vector<std::string>& argv,
                         const std::map<std::string, std::string>& env = {},
                         double watchdogSeconds = 120);

/// A private X server (Xvfb) on a free display, stopped when this goes away.
class VirtualDisplay {
  public:
    /// Starts Xvfb with one screen of width x height x 24 bits; check ok() afterwards.
    VirtualDisplay(int width = 1080, int height = 1920);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// True when the server is up; otherwise why() says what failed.
    bool ok() const { return !display_.empty(); }
    /// The DISPLAY value, e.g. ":101".
    const std::string& display() const { return display_; }
    /// Why the server is not up.
    const std::string& why() const { return why_; }

    /// Path of the Xvfb program, or empty when it is not installed.
    static std::string XvfbPath();

  private:
    int pid_ = -1;
    std::string display_;
    std::string why_;
};

/// A fresh empty folder under the temp directory, removed with everything in it at the end.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    /// The folder.
    const std::string& path() const { return path_; }
    /// A path inside the folder.
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

}  // namespace tumblix::test
