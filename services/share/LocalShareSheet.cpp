/*
 * Records each share intent and then delivers its text, either through the given deliver function
 * or to the clipboard. Share writes the log line first, so the intent is recorded whatever the
 * delivery's outcome. Both routes end in the same finish callback, which warns on failure, then
 * runs the delivery listener and last the caller's callback.
 */
#include "services/share/LocalShareSheet.h"

#include <utility>

#include "engine/core/Clipboard.h"
#include "engine/core/Log.h"

namespace services::share {

namespace {

using Json = nlohmann::ordered_json;

eventlog::JsonLineLogSetup Setup(const std::filesystem::path& dataDir, eventlog::TraceHook trace) {
    return {
        .file = dataDir.empty() ? std::filesystem::path() : dataDir / LocalShareSheet::kIntentsFile,
        .trace = std::move(trace)};
}

}  // namespace

LocalShareSheet::LocalShareSheet(const std::filesystem::path& dataDir, eventlog::TraceHook trace,
                                 std::function<void(Delivery, const std::string& text)> onDelivered,
                                 Deliver deliver)
    : log_(kBackend, Setup(dataDir, std::move(trace))),
      onDelivered_(std::move(onDelivered)),
      deliver_(std::move(deliver)) {}

void LocalShareSheet::Share(const ShareIntent& intent, std::function<void(bool)> done) {
    Json extras = Json::object();
    for (const auto& [key, value] : intent.extras) extras[key] = value;
    Json calls = Json::array();
    for (const AndroidCall& call : intent.calls)
        calls.push_back(
            Json{{"target", call.target}, {"method", call.method}, {"args", call.args}});
    // Each inner pair starts with a string, so the JSON library builds an object, not an array.
    const Json params{{"action", intent.action},
                      {"type", intent.type},
                      {"extras", extras},
                      {"chooserTitle", intent.chooserTitle},
                      {"calls", calls}};
    Json line = log_.Line("share");
    for (const auto& [key, value] : params.items()) line[key] = value;
    log_.Append(line, intent.chooserTitle, params);

    const std::string text = intent.Extra(kTextExtra);
    // Holds copies and no reference to the sheet or the intent, because a deliver function may
    // call it after Share has returned.
    auto finish = [onDelivered = onDelivered_, done = std::move(done), text](Delivery how) {
        if (how == Delivery::Failed)
            engine::Log::Warning(
                "ShareSheet :: Share :: the text could not be shared or put on the clipboard");
        if (onDelivered) onDelivered(how, text);
        // Cancelled and Failed both answer false, but only Failed is logged.
        if (done) done(how == Delivery::Shared || how == Delivery::Copied);
    };
    if (deliver_) {
        deliver_(text, intent.chooserTitle, std::move(finish));
        // finish has been moved away here, so the clipboard route below must not run.
        return;
    }
    finish(engine::Clipboard::SetText(text) ? Delivery::Copied : Delivery::Failed);
}

}  // namespace services::share
