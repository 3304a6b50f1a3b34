#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/RotatingFile.h"

namespace services::eventlog {

/// Receives every event a local service records, in the form of the run trace's analytics
/// lines: the back end ("GameAnalytics"), the call ("design"), the event's name and its
/// parameters (an object, or null when it has none). engine::Trace::Analytics has this shape.
using TraceHook = std::function<void(std::string_view backend, std::string_view call,
                                     std::string_view name, const nlohmann::ordered_json& params)>;

/// Where a local service writes its events.
struct JsonLineLogSetup {
    /// File the JSON lines are appended to (folders are created); empty writes no file.
    std::filesystem::path file{};
    /// Called with every event after it was written; empty calls nothing.
    TraceHook trace{};
    /// How large the file may grow before it is rotated (the newest events are kept).
    engine::RotatingFileSettings rotation{};
};

/// Appends the events of one local service as compact JSON, one object per line, to a file
/// (rotated: the files of a service stay within a bounded size) and hands each to the trace
/// hook. The file is opened without following a link and only when it is a regular file
/// (engine::AppendFile). A file that cannot be opened or written is reported in the engine log;
/// the trace still receives every event.
class JsonLineLog {
  public:
    /// Opens (appends to) `setup.file` when it is set; `backend` names the service in every
    /// line ("service") and trace call.
    JsonLineLog(std::string backend, JsonLineLogSetup setup);

    /// A new event line {"service": backend, "event": call}, for the caller to fill.
    nlohmann::ordered_json Line(std::string_view call) const;
    /// Writes `line` and flushes it, then hands (backend, line["event"], name, params) to the
    /// trace hook.
    void Append(const nlohmann::ordered_json& line, std::string_view name,
                const nlohmann::ordered_json& params);

    /// The file written to (empty when none).
    const std::filesystem::path& file() const { return setup_.file; }

  private:
    std::string backend_;
    JsonLineLogSetup setup_;
    std::optional<engine::RotatingFile> out_;
};

}  // namespace services::eventlog
