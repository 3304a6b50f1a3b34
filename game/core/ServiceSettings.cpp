/*
 * Builds the typed settings of the outside services from one JSON resource. Load fetches the text,
 * Parse fills the sections through Fields(), and ApplyEnvironment runs last to fill the secrets
 * that are still empty. A missing file or a parse error is logged and leaves the sections at their
 * defaults.
 */
#include "game/core/ServiceSettings.h"

#include <cstdlib>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/json/Records.h"
#include "engine/resources/Resources.h"

namespace tumblix {

namespace {

void FromEnvironment(std::string& value, const char* variable) {
    // A value from the file wins over the environment, and a variable set to an empty string
    // counts as unset.
    if (!value.empty()) return;
    if (const char* set = std::getenv(variable); set != nullptr && *set != '\0') value = set;
}

}  // namespace

ServiceSettings ServiceSettings::Parse(std::string_view text, std::string_view source) {
    const engine::json::ReadOptions options{.keys = engine::json::KeyMatch::IgnoreCase,
                                            .source = std::string(source)};
    ServiceSettings settings;
    settings.document = engine::json::ParseText(text, source);
    engine::json::ReadInto(settings.document, settings, options);
    return settings;
}

ServiceSettings ServiceSettings::Load() {
    ServiceSettings settings;
    try {
        if (const std::optional<std::string> text = engine::Resources::LoadText(kResourcePath)) {
            settings = Parse(*text, kResourcePath);
        } else {
            engine::Log::Exception(
                "ServiceSettings", "Load",
                std::string("the settings file ") + kResourcePath + " is missing");
        }
    } catch (const std::exception& e) {
        engine::Log::Exception("ServiceSettings", "Load", e.what());
        settings = ServiceSettings{};
    }
    // Runs after a failed load too, so both secrets can still come from the environment.
    settings.ApplyEnvironment();
    return settings;
}

void ServiceSettings::ApplyEnvironment() {
    FromEnvironment(gameAnalytics.secretKey, "TUMBLIX_GAMEANALYTICS_SECRET_KEY");
    FromEnvironment(facebook.clientToken, "TUMBLIX_FACEBOOK_CLIENT_TOKEN");
}

}  // namespace tumblix
