#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace services::eventlog {

/// Receives every event line a local service writes (the app forwards it to the run's trace).
using TraceHook = std::function<void(const nlohmann::ordered_json& event)>;

/// Where a local service writes its events.
struct JsonLineLogSetup {
    /// File the JSON lines are appended to (folders are created); empty writes no file.
    std::filesystem::path file;
    /// Called with every event after it was written; empty calls nothing.
    TraceHook trace{};
};

/// Appends events as compact JSON, one object per line, to a file and hands each to a trace
/// hook. A file that cannot be opened is reported once in the engine log; the trace still
/// receives every event.
class JsonLineLog {
  public:
    /// Opens (appends to) `setup.file` when it is set.
    explicit JsonLineLog(JsonLineLogSetup setup);

    /// Writes one event line and flushes it, then calls the trace hook.
    void Append(const nlohmann::ordered_json& event);

    /// The file written to (empty when none).
    const std::filesystem::path& file() const { return setup_.file; }

  private:
    JsonLineLogSetup setup_;
    std::ofstream out_;
};

}  // namespace services::eventlog
