/*
 * Resolves font families to files on disk. Query asks fontconfig and accepts only an exact family
 * match; Find adds a fixed path as second choice and an error text. The text and emoji fonts are
 * required and go through Find, while the CJK face is optional and its absence only logs a
 * warning.
 */
#include "engine/backend/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <string_view>

#include "engine/core/Log.h"

namespace engine::sdl {
namespace {

// Asks fontconfig for a family; returns the file only when the match really is that family
// (fontconfig always answers with some font, often a different one).
std::optional<std::string> Query(std::string_view family, int* index = nullptr) {
    if (!FcInit()) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    // fontconfig reads up to a null byte, so `family` must view a null-terminated string, as the
    // callers' strings are.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.data()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions have to be applied to the pattern before FcFontMatch.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::optional<std::string> path;
    if (match) {
        FcChar8* got = nullptr;
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &got) == FcResultMatch &&
            std::string_view(reinterpret_cast<const char*>(got)) == family &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            std::filesystem::exists(reinterpret_cast<const char*>(file))) {
            // Copied into a string, since `file` points into `match`, which is destroyed below.
            path = reinterpret_cast<const char*>(file);
            int face = 0;
            // Left untouched when the match has no index, so the caller's starting value stands.
            if (index && FcPatternGetInteger(match, FC_INDEX, 0, &face) == FcResultMatch)
                *index = face;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}

}  // namespace

std::optional<std::string> FontLocator::Find(const std::string& family,
                                             const std::string& debianPath,
                                             const std::string& package, std::string& error) {
    if (auto path = Query(family)) return path;
    // Reached when fontconfig fails or offers another family; `error` is written only if this path
    // is missing too.
    if (std::filesystem::exists(debianPath)) return debianPath;
    error = "font " + family + " not found (fontconfig has no such family and " + debianPath +
            " is missing); install it with: apt-get install " + package;
    return std::nullopt;
}

std::optional<std::string> FontLocator::TextFont(std::string& error) {
    return Find("DejaVu Sans", kTextFontPath, "fonts-dejavu-core", error);
}

std::optional<std::string> FontLocator::EmojiFont(std::string& error) {
    return Find("Noto Color Emoji", kEmojiFontPath, "fonts-noto-color-emoji", error);
}

std::vector<FontLocator::Face> FontLocator::FallbackFaces() {
    std::vector<Face> faces;
    // Preset in case fontconfig names the file without giving a face index.
    int index = kCjkScFace;
    if (auto path = Query("Noto Sans CJK SC", &index)) {
        faces.push_back({*path, index});
    } else if (std::filesystem::exists(kCjkFontPath)) {
        faces.push_back({kCjkFontPath, kCjkScFace});
    } else {
        Log::Warning(std::string("font Noto Sans CJK SC not found (") + kCjkFontPath +
                     "); Japanese and Chinese texts draw as boxes; install it with: apt-get "
                     "install fonts-noto-cjk");
    }
    return faces;
}

}  // namespace engine::sdl
