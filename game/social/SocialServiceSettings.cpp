/*
 * Reads the social section of the shared services settings file into a plain record. Load fetches
 * the text and hands it to Parse; it catches what Parse throws, so its callers get empty values
 * instead of an exception. Nothing is cached: each Load reads again.
 */
#include "game/social/SocialServiceSettings.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/json/Records.h"
#include "engine/resources/Resources.h"
#include "game/core/ServiceSettings.h"

namespace tumblix {

namespace {

// Used for the log text only; the lookup in Parse compares with its own lower-case literal, so a
// renamed section needs both changed.
constexpr const char* kSection = "Social";

}  // namespace

SocialServiceSettings SocialServiceSettings::Parse(std::string_view text, std::string_view source) {
    const engine::json::ReadOptions options{.keys = engine::json::KeyMatch::IgnoreCase,
                                            .source = std::string(source)};
    const engine::json::Json document = engine::json::ParseText(text, source);
    SocialServiceSettings settings;
    if (document.is_object()) {
        // Walks the keys because a direct lookup would be case-sensitive. Without a matching key
        // the settings stay empty and no error is raised.
        for (const auto& [key, value] : document.items()) {
            std::string lower = key;
            for (char& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (lower == "social") engine::json::ReadInto(value, settings, options);
        }
    }
    return settings;
}

SocialServiceSettings SocialServiceSettings::Load() {
    try {
        if (const std::optional<std::string> text =
                engine::Resources::LoadText(ServiceSettings::kResourcePath)) {
            return Parse(*text, ServiceSettings::kResourcePath);
        }
        engine::Log::Exception(
            "SocialServiceSettings", "Load",
            std::string("the settings file ") + ServiceSettings::kResourcePath + " is missing");
    } catch (const std::exception& e) {
        engine::Log::Exception("SocialServiceSettings", "Load",
                               std::string(kSection) + ": " + e.what());
    }
    return {};
}

}  // namespace tumblix
