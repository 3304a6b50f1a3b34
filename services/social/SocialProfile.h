#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace services::social {

/// The account of the local social network: the player's id and name and the friend entries,
/// read from the profile file of the data folder (social/profile.json):
///   {"id": "1001", "name": "Alex", "friends": [{"id": "1002", "name": "Sam"}, ...]}
/// Friend entries are kept as written, so the graph answer hands them on unchanged.
struct SocialProfile {
    /// Path of the profile file inside the data folder.
    static constexpr const char* kRelativePath = "social/profile.json";
    /// Largest profile file read, in bytes: 1 MiB (a profile of a thousand friends is ~60 KB).
    static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;

    std::string id{};
    std::string name{};
    /// The "friends" array as written (an empty array when absent).
    nlohmann::ordered_json friends = nlohmann::ordered_json::array();

    /// Parses profile text; `source` names it in errors. Returns nothing and sets `error`
    /// ("<source>: <reason>") for malformed text, a missing or non-text "id" or "name", or a
    /// "friends" that is not an array.
    static std::optional<SocialProfile> Parse(std::string_view text, std::string_view source,
                                              std::string& error);
    /// Reads and parses the profile file of `dataDir` (a regular file of at most kMaxBytes,
    /// nested at most engine::json::kMaxNesting deep); a missing, refused or malformed file is
    /// an error naming it.
    static std::optional<SocialProfile> Load(const std::filesystem::path& dataDir,
                                             std::string& error);
};

}  // namespace services::social
