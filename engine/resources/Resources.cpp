/*
 * Turns a resource path into a file under the resources root, and that file into text. LoadText,
 * FindFile and TryFindFile all go through Find, which vets the path, asks Root for the folder and
 * then probes the extensions in the order given; they differ in which extensions they try and
 * whether a miss is logged. LoadText passes the file it found to ReadText, which hands its reason
 * back instead of logging it. No result is kept between calls, so the root is worked out afresh
 * for each lookup.
 */
#include "engine/resources/Resources.h"

#include <system_error>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"

#ifndef TUMBLIX_INSTALL_PREFIX
#define TUMBLIX_INSTALL_PREFIX "/usr/local"
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kContext = "Resources";

std::vector<fs::path> DefaultPlaces() {
    std::vector<fs::path> places;
    std::error_code ec;
    // The link names the running executable, so the folder is found whatever the working directory
    // is. If it cannot be read, only the installed place is tried.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) places.push_back(exe.parent_path() / "resources");
    places.push_back(fs::path(TUMBLIX_INSTALL_PREFIX) / "share" / "tumblix" / "resources");
    return places;
}

// Empty when `path` may be looked up; otherwise the reason it is refused.
std::string Refusal(std::string_view path) {
    // Must come first: front() below is undefined on an empty view.
    if (path.empty()) return "the path is empty";
    // The system's file calls stop at a NUL, so they would open a shorter path than the one
    // checked here.
    if (path.find('\0') != std::string_view::npos) return "the path contains a NUL byte";
    if (path.front() == '/') return "absolute paths are not allowed";
    // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
    for (const fs::path& part : fs::path(path))
        if (part == "..") return "\"..\" parts are not allowed";
    return {};
}

// Lists the names tried for the error line: "Json/Levels" with .json, .txt and "" gives
// "Json/Levels.json, Json/Levels.txt or Json/Levels".
std::string Candidates(std::string_view path, std::initializer_list<std::string_view> extensions) {
    std::string list;
    std::size_t i = 0;
    const std::size_t count = extensions.size() == 0 ? 1 : extensions.size();
    auto add = [&](std::string_view extension) {
        if (i > 0) list += (i + 1 == count) ? " or " : ", ";
        list += path;
        list += extension;
        ++i;
    };
    if (extensions.size() == 0) add("");
    for (std::string_view extension : extensions) add(extension);
    return list;
}

// The file for `path`, or nullopt; logs refusals always and a missing file when `logMissing`.
// Only regular files are found, but with `offerOthers` the first other thing there (a pipe, a
// device) is given when no regular file is, so that the text reader refuses it by name instead
// of calling it missing. Pictures and audio are opened by libraries that would block on a pipe.
std::optional<fs::path> Find(std::string_view path,
                             std::initializer_list<std::string_view> extensions, bool logMissing,
                             bool offerOthers = false) {
    if (std::string why = Refusal(path); !why.empty()) {
        Log::Error("refused resource path \"" + std::string(path) + "\": " + why, kContext);
        return std::nullopt;
    }
    const std::optional<fs::path> root = Resources::Root();
    if (!root) return std::nullopt;
    std::optional<fs::path> other;
    auto tryOne = [&](std::string_view extension) -> std::optional<fs::path> {
        // Relies on Refusal having run: joining an absolute path would discard the root.
        fs::path file = *root / fs::path(path);
        // Appends to the name and replaces nothing, so "a.b" with ".wav" becomes "a.b.wav".
        file += extension;
        std::error_code ec;
        const fs::file_status status = fs::status(file, ec);
        if (fs::is_regular_file(status)) return file;
        // Only remembered, not returned, so a regular file under a later extension still wins:
        // with a pipe at x.json and a file at x.txt, x.txt is given.
        if (offerOthers && !other && fs::exists(status) && !fs::is_directory(status)) other = file;
        return std::nullopt;
    };
    if (extensions.size() == 0) {
        if (auto file = tryOne("")) return file;
    }
    for (std::string_view extension : extensions)
        if (auto file = tryOne(extension)) return file;
    if (other) return other;
    if (logMissing)
        Log::Error("resource \"" + std::string(path) + "\" not found: no " +
                       Candidates(path, extensions) + " in " + root->string(),
                   kContext);
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> Resources::Root() {
    if (const Engine* engine = Engine::Current(); engine && !engine->desc().resourcesRoot.empty())
        return engine->desc().resourcesRoot;
    return DefaultRoot();
}

std::optional<fs::path> Resources::DefaultRoot() {
    std::string looked;
    for (const fs::path& place : DefaultPlaces()) {
        std::error_code ec;
        // The error code overload does not throw; a place that cannot be examined counts as no
        // folder and the next is tried.
        if (fs::is_directory(place, ec)) return place;
        looked += looked.empty() ? "" : " and ";
        looked += place.string();
    }
    Log::Error("no resources folder found (looked in " + looked + "); give one with --resources",
               kContext);
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    // The bare name comes last, so "Levels.json" is preferred to a file called just "Levels".
    const std::optional<fs::path> file = Find(path, {".json", ".txt", ""}, true, true);
    if (!file) return std::nullopt;
    std::string why;
    std::optional<std::string> text = ReadText(*file, &why);
    if (!text)
        Log::Error("cannot read resource \"" + std::string(path) + "\" from " + why, kContext);
    return text;
}

std::optional<std::string> Resources::ReadText(const fs::path& file, std::string* why) {
    FileText read = Files::Read(file);
    if (!read) {
        if (why) *why = std::move(read.error);
        return std::nullopt;
    }
    if (read.text.starts_with("\xEF\xBB\xBF")) read.text.erase(0, 3);
    // The text is a member of a local, which a plain return would copy.
    return std::move(read.text);
}

std::optional<fs::path> Resources::FindFile(std::string_view path,
                                            std::initializer_list<std::string_view> extensions) {
    return Find(path, extensions, true);
}

std::optional<fs::path> Resources::TryFindFile(std::string_view path,
                                               std::initializer_list<std::string_view> extensions) {
    return Find(path, extensions, false);
}

}  // namespace engine
