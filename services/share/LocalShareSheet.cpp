/*
 * Stands in for a device chooser by logging the intent and copying its text. Share first turns the
 * intent into JSON and appends it to the log, then tries the clipboard, and runs the callback only
 * if the copy succeeded. The record therefore exists even when the clipboard fails.
 */
#include "services/share/LocalShareSheet.h"

#include <utility>

#include "engine/core/Clipboard.h"
#include "engine/core/Log.h"

namespace services::share {

namespace {

using Json = nlohmann::ordered_json;

// An empty folder must give an empty path; joining it with the file name would give a relative
// path in the current folder.
eventlog::JsonLineLogSetup Setup(const std::filesystem::path& dataDir, eventlog::TraceHook trace) {
    return {
        .file = dataDir.empty() ? std::filesystem::path() : dataDir / LocalShareSheet::kIntentsFile,
        .trace = std::move(trace)};
}

}  // namespace

LocalShareSheet::LocalShareSheet(const std::filesystem::path& dataDir, eventlog::TraceHook trace,
                                 std::function<void(const std::string& text)> onCopied)
    : log_(kBackend, Setup(dataDir, std::move(trace))), onCopied_(std::move(onCopied)) {}

void LocalShareSheet::Share(const ShareIntent& intent) {
    Json extras = Json::object();
    // A key put twice keeps its last text in the record, whereas Extra returns the first.
    for (const auto& [key, value] : intent.extras) extras[key] = value;
    Json calls = Json::array();
    for (const AndroidCall& call : intent.calls)
        calls.push_back(
            Json{{"target", call.target}, {"method", call.method}, {"args", call.args}});
    const Json params{{"action", intent.action},
                      {"type", intent.type},
                      {"extras", extras},
                      {"chooserTitle", intent.chooserTitle},
                      {"calls", calls}};
    Json line = log_.Line("share");
    for (const auto& [key, value] : params.items()) line[key] = value;
    log_.Append(line, intent.chooserTitle, params);

    // Without a text extra this is an empty string, which still goes to the clipboard call.
    const std::string text = intent.Extra(kTextExtra);
    if (!engine::Clipboard::SetText(text)) {
        engine::Log::Warning("ShareSheet :: Share :: the text could not be put on the clipboard");
        return;
    }
    if (onCopied_) onCopied_(text);
}

}  // namespace services::share
