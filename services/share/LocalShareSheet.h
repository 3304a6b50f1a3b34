#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "services/eventlog/JsonLineLog.h"
#include "services/share/IShareSheet.h"

namespace services::share {

/// The share sheet of the desktop and the web page: every intent is recorded as one JSON line in
/// <data>/share/intents.jsonl and in the trace (backend "ShareSheet": action, type, extras,
/// chooser title and the calls), then its text extra is delivered: by default to the clipboard
/// (engine::Clipboard, synchronous), on the web page by the browser's share sheet or its
/// asynchronous clipboard. `onDelivered` then runs with the outcome and the text, so the game
/// can say where the text went, and the share's callback hears whether it went anywhere.
class LocalShareSheet final : public IShareSheet {
  public:
    /// Where the text went.
    enum class Delivery { Shared, Copied, Cancelled, Failed };
    /// Hands `text` (with `title`) on and calls `done` once, now or later, on the main thread.
    using Deliver = std::function<void(const std::string& text, const std::string& title,
                                       std::function<void(Delivery)> done)>;

    static constexpr const char* kBackend = "ShareSheet";
    static constexpr const char* kIntentsFile = "share/intents.jsonl";
    /// Key of the text extra copied to the clipboard.
    static constexpr const char* kTextExtra = "android.intent.extra.TEXT";

    /// `dataDir` holds the record file (empty: no file); `onDelivered` may be empty; an empty
    /// `deliver` puts the text on the clipboard.
    LocalShareSheet(const std::filesystem::path& dataDir, eventlog::TraceHook trace,
                    std::function<void(Delivery, const std::string& text)> onDelivered,
                    Deliver deliver = {});

    void Share(const ShareIntent& intent, std::function<void(bool)> done) override;

  private:
    eventlog::JsonLineLog log_;
    std::function<void(Delivery, const std::string&)> onDelivered_;
    Deliver deliver_;
};

}  // namespace services::share
