/*
 * Builds JSON events and hands each as one line of text to the current engine's sink. The event
 * helpers go through Append, which adds time and type; the preferences dump uses AppendRaw and
 * carries no time. Both end in WriteLine, which drops the line when there is no sink.
 */
#include "engine/automation/Trace.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"

namespace engine {
namespace {

// Looked up on every call, so output follows a change of current engine. The pointer refers into
// that engine's description and should not be kept.
const std::function<void(std::string_view)>* Sink() {
    const Engine* engine = Engine::Current();
    if (!engine || !engine->desc().trace) return nullptr;
    return &engine->desc().trace;
}

void WriteLine(const nlohmann::ordered_json& line) {
    const auto* sink = Sink();
    if (!sink) return;
    // Invalid UTF-8 in a log text is replaced rather than losing the line.
    (*sink)(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace

std::function<void(std::string_view line)> Trace::FileSink(const std::string& path,
                                                           std::string& error) {
    // Shared because std::function must be copyable and a stream is not; all copies write to one
    // file.
    auto out = std::make_shared<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*out) {
        error = "trace file " + path + " cannot be created";
        return {};
    }
    return [out](std::string_view line) {
        *out << line << '\n';
        // Lines already written survive if the process ends abruptly.
        out->flush();
    };
}

bool Trace::IsOpen() {
    return Sink() != nullptr;
}

void Trace::Append(std::string_view type, const nlohmann::ordered_json& fields) {
    // Spares building a line nobody receives.
    if (!Sink()) return;
    const double t = Time::unscaledTimeAsDouble();
    nlohmann::ordered_json line;
    // Rounds to milliseconds: 12.34567 becomes 12346 / 1000 = 12.346.
    line["t"] = std::round(t * 1000.0) / 1000.0;
    line["type"] = type;
    if (fields.is_object()) {
        // A field called "t" or "type" would overwrite the value set above but keep its place.
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    }
    WriteLine(line);
}

void Trace::AppendRaw(const nlohmann::ordered_json& line) {
    WriteLine(line);
}

void Trace::Scene(std::string_view name) {
    Append("scene", {{"name", name}});
}

void Trace::LogLine(std::string_view level, std::string_view text) {
    Append("log", {{"level", level}, {"text", text}});
}

void Trace::Analytics(std::string_view backend, std::string_view call, std::string_view name,
                      const nlohmann::ordered_json& params) {
    Append("analytics", {{"backend", backend}, {"call", call}, {"name", name}, {"params", params}});
}

void Trace::ScriptNote(int line, std::string_view command, std::string_view result) {
    Append("script", {{"line", line}, {"command", command}, {"result", result}});
}

// Merges saved and in-memory keys into one sorted set. Saved 5 with 7 in memory gives value 5 and
// pending 7; equal values give only "value"; a key deleted in memory gives pending null.
void Trace::DumpPrefs() {
    const auto saved = engine::Prefs::Saved();
    std::set<std::string, std::less<>> keys;
    for (const auto& [key, value] : saved) keys.insert(key);
    for (const std::string& key : engine::Prefs::Keys()) keys.insert(key);
    for (const std::string& key : keys) {
        const auto stored = saved.find(key);
        const auto current = engine::Prefs::Get(key);
        // A key held by neither side has nothing to report.
        if (stored == saved.end() && !current) continue;
        nlohmann::ordered_json line;
        line["type"] = "prefs";
        line["key"] = key;
        if (stored != saved.end())
            std::visit([&](const auto& v) { line["value"] = v; }, stored->second);
        if (!current)
            line["pending"] = nullptr;
        else if (stored == saved.end() || !(stored->second == *current))
            std::visit([&](const auto& v) { line["pending"] = v; }, *current);
        AppendRaw(line);
    }
}

}  // namespace engine
