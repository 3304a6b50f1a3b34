#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

/// The run trace: a file of JSON lines, one event per line, written as things happen.
/// Every line but the closing dump carries "t", the seconds of unscaled game time since the start
/// (milliseconds precision). Nothing is written while no trace is open, so callers need no check.
/// Main thread only.
class Trace {
  public:
    /// Opens (truncates) the trace file; `now` gives the time stamp of each line. Returns false
    /// and sets `error` when the file cannot be created.
    static bool Open(const std::string& path, std::function<double()> now, std::string& error);
    /// Flushes and closes the trace; later appends are dropped.
    static void Close();
    /// True while a trace file is open.
    static bool IsOpen();

    /// Appends one line: "t" and "type" first, then the given fields in their order.
    static void Append(std::string_view type, const nlohmann::ordered_json& fields = {});
    /// Appends one line exactly as given (no time stamp), e.g. the closing preferences dump.
    static void AppendRaw(const nlohmann::ordered_json& line);

    /// {"t":..,"type":"scene","name":NAME}: a scene finished loading.
    static void Scene(std::string_view name);
    /// {"t":..,"type":"log","level":LEVEL,"text":TEXT}: a log line.
    static void LogLine(std::string_view level, std::string_view text);
    /// {"t":..,"type":"analytics","backend":..,"call":..,"name":..,"params":{..}}: an analytics
    /// call as a back end received it; `params` is an object, or null when the event has none.
    static void Analytics(std::string_view backend, std::string_view call, std::string_view name,
                          const nlohmann::ordered_json& params);
    /// {"t":..,"type":"script","line":N,"command":..,"result":..}: what a script line did when it
    /// could not do what it asked (object not found, no ad on screen).
    static void ScriptNote(int line, std::string_view command, std::string_view result);
};

}  // namespace engine
