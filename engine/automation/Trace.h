#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

/// The run trace: JSON lines, one event per line, handed as things happen to the current
/// engine's trace sink (EngineDesc::trace). Every line but the closing dump carries "t", the
/// seconds of the engine's unscaled time (milliseconds precision). Nothing is written while the
/// engine has no sink, so callers need no check. Main thread only.
class Trace {
  public:
    /// A sink that writes each line to `path` (truncated now), flushed line by line; closed when
    /// the last copy of the sink goes. Empty, with `error` set, when the file cannot be created.
    static std::function<void(std::string_view line)> FileSink(const std::string& path,
                                                               std::string& error);
    /// True while the current engine has a trace sink.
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
    /// The closing dump: one "prefs" line per key the store holds ("value", as the next start
    /// reads it) or holds in memory only ("pending": a value not saved yet; null: deleted but
    /// not saved).
    static void DumpPrefs();
    static void ScriptNote(int line, std::string_view command, std::string_view result);
};

}  // namespace engine
