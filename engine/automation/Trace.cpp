#include "engine/automation/Trace.h"

#include <cmath>
#include <fstream>
#include <memory>

namespace engine {
namespace {

struct TraceFile {
    std::ofstream out;
    std::function<double()> now;
};

std::unique_ptr<TraceFile>& Current() {
    static std::unique_ptr<TraceFile> file;
    return file;
}

void WriteLine(const nlohmann::ordered_json& line) {
    auto& file = Current();
    if (!file) return;
    // Invalid UTF-8 in a log text is replaced rather than losing the line.
    file->out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << '\n';
    file->out.flush();
}

}  // namespace

bool Trace::Open(const std::string& path, std::function<double()> now, std::string& error) {
    auto file = std::make_unique<TraceFile>();
    file->out.open(path, std::ios::binary | std::ios::trunc);
    if (!file->out) {
        error = "trace file " + path + " cannot be created";
        return false;
    }
    file->now = std::move(now);
    Current() = std::move(file);
    return true;
}

void Trace::Close() {
    Current().reset();
}

bool Trace::IsOpen() {
    return Current() != nullptr;
}

void Trace::Append(std::string_view type, const nlohmann::ordered_json& fields) {
    auto& file = Current();
    if (!file) return;
    double t = file->now ? file->now() : 0.0;
    nlohmann::ordered_json line;
    line["t"] = std::round(t * 1000.0) / 1000.0;
    line["type"] = type;
    if (fields.is_object()) {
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

}  // namespace engine
