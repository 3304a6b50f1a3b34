/*
 * Builds event lines for one service and sends each to two independent outputs, the rotating file
 * and the trace hook. Callers start with Line(), add their fields and pass the result to Append().
 */
#include "services/eventlog/JsonLineLog.h"

#include <utility>

#include "engine/core/Log.h"

namespace services::eventlog {

JsonLineLog::JsonLineLog(std::string backend, JsonLineLogSetup setup)
    : backend_(std::move(backend)), setup_(std::move(setup)) {
    if (setup_.file.empty()) return;
    out_.emplace(setup_.file, setup_.rotation);
    if (!out_->ok()) {
        engine::Log::Error("JsonLineLog --> " + backend_ + " cannot open its event file " +
                           out_->error());
    }
}

// The ordered JSON type keeps insertion order, so these two keys lead every line.
nlohmann::ordered_json JsonLineLog::Line(std::string_view call) const {
    nlohmann::ordered_json line;
    line["service"] = backend_;
    line["event"] = call;
    return line;
}

void JsonLineLog::Append(const nlohmann::ordered_json& line, std::string_view name,
                         const nlohmann::ordered_json& params) {
    // A file that failed to open is skipped here without another report.
    if (out_ && out_->ok()) {
        // Invalid UTF-8 is replaced; the default handler would throw.
        if (!out_->AppendLine(
                line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace))) {
            engine::Log::Error("JsonLineLog --> " + backend_ + " cannot write its event file " +
                               out_->error());
        }
    }
    if (setup_.trace) {
        // `line` must be an object, since value() throws on other JSON types.
        const std::string call = line.value("event", std::string());
        setup_.trace(backend_, call, name, params);
    }
}

}  // namespace services::eventlog
