#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The app resources: a folder of files found by path without extension ("Json/Levels").
/// The root is the current engine's EngineDesc::resourcesRoot (the --resources flag), else
/// "resources" next to the executable, else <install prefix>/share/tumblix/resources. Paths use '/'
/// and must stay inside the root: absolute paths and ".." parts are refused with a logged error.
/// Lookups that find nothing log an error naming the path and return nullopt; they never throw.
/// Main thread only, but for ReadText.
class Resources {
  public:
    /// The resources folder in use: the description's (it need not exist yet), else
    /// DefaultRoot().
    static std::optional<std::filesystem::path> Root();
    /// The first default place that is a folder, or nullopt (logged) when none is.
    static std::optional<std::filesystem::path> DefaultRoot();

    /// The text of resource `path`: the first of "<path>.json", "<path>.txt" and "<path>" that is
    /// a regular file, without a leading UTF-8 byte order mark. nullopt (logged) when missing,
    /// unreadable or refused.
    static std::optional<std::string> LoadText(std::string_view path);
    /// The text of `file` as LoadText reads it (no byte order mark; a regular file of at most
    /// Files::kDefaultReadLimit bytes, see Files::Read); nullopt when it cannot be read, with
    /// the reason in `*why` ("<file>: <why>") when given. Logs nothing and reads no engine
    /// state, so it may run on any thread.
    static std::optional<std::string> ReadText(const std::filesystem::path& file,
                                               std::string* why = nullptr);

    /// The file of resource `path` with the first extension of `extensions` (each with its dot,
    /// e.g. {".wav", ".ogg"}) that exists; an empty list tries `path` as it is. nullopt (logged)
    /// when none exists or the path is refused.
    static std::optional<std::filesystem::path> FindFile(
        std::string_view path, std::initializer_list<std::string_view> extensions);

    /// Like FindFile, but logs nothing when the file is missing (refused paths are still logged).
    static std::optional<std::filesystem::path> TryFindFile(
        std::string_view path, std::initializer_list<std::string_view> extensions);
};

}  // namespace engine
