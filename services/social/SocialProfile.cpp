/*
 * Turns the profile file into a SocialProfile, or into an error text that names the file. Load()
 * reads the file and hands its text to Parse(), which does the checks.
 */
#include "services/social/SocialProfile.h"

#include "engine/files/Files.h"
#include "engine/json/ParseError.h"
#include "engine/json/Text.h"

namespace services::social {

std::optional<SocialProfile> SocialProfile::Parse(std::string_view text, std::string_view source,
                                                  std::string& error) {
    const std::string where(source);
    nlohmann::ordered_json json;
    try {
        json = engine::json::ParseText(text);
    } catch (const engine::json::ParseError& e) {
        error = where + ": not valid JSON (" + e.what() + ")";
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = where + ": expected an object with \"id\" and \"name\"";
        return std::nullopt;
    }
    SocialProfile profile;
    // Both keys are checked before either is read, because operator[] on a missing key would
    // insert a null and get() would then throw.
    for (const char* key : {"id", "name"}) {
        const auto it = json.find(key);
        if (it == json.end() || !it->is_string()) {
            error = where + ": \"" + key + "\" is missing or not a text";
            return std::nullopt;
        }
    }
    profile.id = json["id"].get<std::string>();
    profile.name = json["name"].get<std::string>();
    // Friends may be absent, which leaves the empty array. Only the array itself is checked, not
    // its entries.
    if (const auto it = json.find("friends"); it != json.end()) {
        if (!it->is_array()) {
            error = where + ": \"friends\" is not an array";
            return std::nullopt;
        }
        profile.friends = *it;
    }
    return profile;
}

std::optional<SocialProfile> SocialProfile::Load(const std::filesystem::path& dataDir,
                                                 std::string& error) {
    const std::filesystem::path file = dataDir / kRelativePath;
    const engine::FileText text = engine::Files::Read(file, kMaxBytes);
    if (!text) {
        // A missing file gets its own message; for other failures the reader's error is passed on.
        error = text.status == engine::FileText::Status::Missing
                    ? file.string() + ": no profile file"
                    : text.error;
        return std::nullopt;
    }
    return Parse(text.text, file.string(), error);
}

}  // namespace services::social
