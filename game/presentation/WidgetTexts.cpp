/*
 * Finds display texts in a JSON table with one section per language and fills in named parameters.
 * Get loads the table and the system language, then leaves the search to Lookup, which falls back
 * to a second language and finally to the key itself. Get turns a missing table or an exception
 * into the key, so a caller always has something to show.
 */
#include "game/presentation/WidgetTexts.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/SystemLanguage.h"
#include "engine/json/Text.h"
#include "engine/resources/Resources.h"

namespace tumblix {

namespace {

// Replaces each "{name}" by its value: "Hi {who}" with who = "Bo" gives "Hi Bo". The search
// resumes behind the inserted value, so a value that contains its own marker cannot loop forever.
// Markers without a parameter stay as they are.
std::string Fill(std::string text, const std::map<std::string, std::string>& parameters) {
    for (const auto& [name, value] : parameters) {
        const std::string marker = "{" + name + "}";
        for (std::size_t at = text.find(marker); at != std::string::npos;
             at = text.find(marker, at + value.size()))
            text.replace(at, marker.size(), value);
    }
    return text;
}

// The result points into `table` and is valid only as long as that lives. An entry that is not a
// string counts as missing.
const engine::json::Json* TextOf(const engine::json::Json& table, std::string_view language,
                                 std::string_view key) {
    auto section = table.find(std::string(language));
    if (section == table.end() || !section->is_object()) return nullptr;
    auto text = section->find(std::string(key));
    if (text == section->end() || !text->is_string()) return nullptr;
    return &*text;
}

}  // namespace

std::string WidgetTexts::Lookup(std::string_view table, std::string_view language,
                                std::string_view key,
                                const std::map<std::string, std::string>& parameters) {
    const engine::json::Json root = engine::json::ParseText(table, kResourcePath);
    const engine::json::Json* text = TextOf(root, language, key);
    // Tried per key, so a language with only some of the texts still uses its own where it has
    // them.
    if (text == nullptr) text = TextOf(root, kFallbackLanguage, key);
    return Fill(text ? text->get<std::string>() : std::string(key), parameters);
}

std::string WidgetTexts::Get(std::string_view key,
                             const std::map<std::string, std::string>& parameters) {
    const std::optional<std::string> table = engine::Resources::LoadText(kResourcePath);
    if (!table) return Fill(std::string(key), parameters);
    try {
        return Lookup(*table, engine::SystemLanguageName(engine::App::GetSystemLanguage()), key,
                      parameters);
    } catch (const std::exception& e) {
        // Parse errors from Lookup end here: they are logged with the resource path, and the key
        // is shown instead.
        engine::Log::Exception("WidgetTexts", "Get", std::string(kResourcePath) + ": " + e.what());
        return Fill(std::string(key), parameters);
    }
}

}  // namespace tumblix
