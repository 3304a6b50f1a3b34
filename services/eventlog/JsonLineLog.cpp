/*
 * Appends events as JSON objects, one per line, and passes each to an optional hook. A caller
 * takes a started line from Line, adds its own keys and gives it to Append, which deals with the
 * file first and the hook second, so a file error does not keep an event from the hook.
 */
#include "services/eventlog/JsonLineLog.h"

#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace services::eventlog {

JsonLineLog::JsonLineLog(std::string backend, JsonLineLogSetup setup)
    : backend_(std::move(backend)), setup_(std::move(setup)) {
    if (setup_.file.empty()) return;
    std::error_code ec;
    if (setup_.file.has_parent_path()) {
        // The error_code overload does not throw; if the folder is still missing, the open below
        // fails and is reported there.
        std::filesystem::create_directories(setup_.file.parent_path(), ec);
    }
    out_.open(setup_.file, std::ios::out | std::ios::app | std::ios::binary);
    if (!out_) {
        engine::Log::Error("JsonLineLog --> " + backend_ + " cannot open its event file " +
                           setup_.file.string());
    }
}

nlohmann::ordered_json JsonLineLog::Line(std::string_view call) const {
    nlohmann::ordered_json line;
    line["service"] = backend_;
    line["event"] = call;
    return line;
}

void JsonLineLog::Append(const nlohmann::ordered_json& line, std::string_view name,
                         const nlohmann::ordered_json& params) {
    if (out_) {
        // Invalid UTF-8 is replaced instead of making dump throw, and line breaks inside strings
        // are escaped, so an event stays on one line.
        out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        out_.flush();
        // The stream stays in its failed state, so later calls skip the file and the error is
        // logged once.
        if (!out_) {
            engine::Log::Error("JsonLineLog --> " + backend_ + " cannot write its event file " +
                               setup_.file.string());
        }
    }
    if (setup_.trace) {
        const std::string call = line.value("event", std::string());
        setup_.trace(backend_, call, name, params);
    }
}

}  // namespace services::eventlog
