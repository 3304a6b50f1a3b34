#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/files/FileText.h"

namespace engine {

/// Reading and replacing whole files safely. No call blocks on a named pipe, reads a device or
/// writes through a symbolic link; none throws.
class Files {
  public:
    /// Largest file Read takes by default, in bytes: 16 MiB (the level file is under 2 MiB).
    static constexpr std::size_t kDefaultReadLimit = std::size_t{16} << 20;

    /// Reads the whole file at `path` when it is a regular file (links to one are followed) of
    /// at most `limit` bytes. A named pipe, a device, a folder or a larger file is Refused with
    /// a message naming it; a path with nothing there is Missing.
    static FileText Read(const std::filesystem::path& path, std::size_t limit = kDefaultReadLimit);

    /// Replaces the file at `path` with `bytes`: they go to a new file in the same folder
    /// (created exclusively, never through a link), which is synced and renamed over `path`.
    /// A link at `path` is replaced, not followed. Creates missing folders. Returns false and
    /// sets `error` ("<path>: <why>") when any step fails; the old file is then left as it was
    /// and no temporary file stays behind.
    static bool Replace(const std::filesystem::path& path, std::string_view bytes,
                        std::string& error);
};

}  // namespace engine
