#include "services/social/SocialProfile.h"

#include <fstream>
#include <sstream>

namespace services::social {

std::optional<SocialProfile> SocialProfile::Parse(std::string_view text, std::string_view source,
                                                  std::string& error) {
    const std::string where(source);
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = where + ": not valid JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = where + ": expected an object with \"id\" and \"name\"";
        return std::nullopt;
    }
    SocialProfile profile;
    for (const char* key : {"id", "name"}) {
        const auto it = json.find(key);
        if (it == json.end() || !it->is_string()) {
            error = where + ": \"" + key + "\" is missing or not a text";
            return std::nullopt;
        }
    }
    profile.id = json["id"].get<std::string>();
    profile.name = json["name"].get<std::string>();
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
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": no profile file";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), error);
}

}  // namespace services::social
