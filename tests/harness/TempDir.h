#pragma once

#include <filesystem>

namespace tumblix::test {

/// A fresh, empty folder under the system temp folder, removed with everything in it when the
/// TempDir is destroyed.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// The folder.
    const std::filesystem::path& Path() const { return path_; }
    /// `name` inside the folder.
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace tumblix::test
