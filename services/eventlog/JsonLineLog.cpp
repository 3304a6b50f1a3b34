#include "services/eventlog/JsonLineLog.h"

#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace services::eventlog {

JsonLineLog::JsonLineLog(JsonLineLogSetup setup) : setup_(std::move(setup)) {
    if (setup_.file.empty()) return;
    std::error_code ec;
    if (setup_.file.has_parent_path())
        std::filesystem::create_directories(setup_.file.parent_path(), ec);
    out_.open(setup_.file, std::ios::out | std::ios::app | std::ios::binary);
    if (!out_) {
        engine::Log::Error("JsonLineLog --> cannot open event file " + setup_.file.string());
    }
}

void JsonLineLog::Append(const nlohmann::ordered_json& event) {
    if (out_) {
        out_ << event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
             << '\n';
        out_.flush();
        if (!out_)
            engine::Log::Error("JsonLineLog --> cannot write event file " + setup_.file.string());
    }
    if (setup_.trace) setup_.trace(event);
}

}  // namespace services::eventlog
