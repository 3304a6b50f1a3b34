/*
 * Forwards each static call to the backend of whichever engine is current at that moment; no
 * pointer is kept between calls, so a new engine's store is picked up at once. Typed reads look
 * the key up and then check the type it holds, while writes and saves go straight to the backend.
 */
#include "engine/prefs/Prefs.h"

#include <stdexcept>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// The current engine's store (Engine::prefs(), always present once the engine is made).
PrefsBackend* Installed() {
    Engine* engine = Engine::Current();
    if (!engine) throw std::logic_error("engine::Prefs used while no engine lives");
    return &engine->prefs();
}

// T must be exactly one of the PrefsValue types, and numbers are not converted: after
// SetFloat("x", 2.0f), GetInt("x", 7) returns 7.
template <class T>
T GetAs(std::string_view key, T defaultValue) {
    const PrefsValue* value = Installed()->Find(key);
    if (value == nullptr) return defaultValue;
    if (const T* typed = std::get_if<T>(value)) return *typed;
    return defaultValue;
}

}  // namespace

PrefsBackend& Prefs::Backend() {
    return *Installed();
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Installed()->Set(key, std::string(value));
}

// Does not go through GetAs, because T would be deduced as string_view, which PrefsValue cannot
// hold.
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const PrefsValue* value = Installed()->Find(key);
    if (value != nullptr)
        if (const auto* text = std::get_if<std::string>(value)) return *text;
    return std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
    Installed()->Set(key, value);
}
int Prefs::GetInt(std::string_view key, int defaultValue) {
    return GetAs(key, defaultValue);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Installed()->Set(key, value);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return GetAs(key, defaultValue);
}

bool Prefs::HasKey(std::string_view key) {
    // The type is not checked, so this can be true while a typed getter still returns its default.
    return Installed()->Find(key) != nullptr;
}
void Prefs::DeleteKey(std::string_view key) {
    Installed()->Delete(key);
}
void Prefs::DeleteAll() {
    Installed()->DeleteAll();
}
bool Prefs::Save() {
    return Installed()->Save();
}
bool Prefs::Settled() {
    return Installed()->Settled();
}
void Prefs::Checkpoint() {
    Installed()->Checkpoint();
}

std::vector<std::string> Prefs::Keys() {
    return Installed()->Keys();
}

std::optional<PrefsValue> Prefs::Get(std::string_view key) {
    const PrefsValue* value = Installed()->Find(key);
    if (value == nullptr) return std::nullopt;
    // Copied out, so the result stays usable after the key changes, unlike the pointer from Find.
    return *value;
}

std::map<std::string, PrefsValue, std::less<>> Prefs::Saved() {
    return Installed()->Saved();
}

}  // namespace engine
