#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "services/eventlog/JsonLineLog.h"
#include "services/share/IShareSheet.h"

namespace services::share {

/// The desktop's share sheet: every intent is recorded as one JSON line in
/// <data>/share/intents.jsonl and in the trace (backend "ShareSheet": action, type, extras,
/// chooser title and the calls), then its text extra goes to the clipboard and `onCopied` runs
/// with it, so the game can say where the text went.
class LocalShareSheet final : public IShareSheet {
  public:
    static constexpr const char* kBackend = "ShareSheet";
    static constexpr const char* kIntentsFile = "share/intents.jsonl";
    /// Key of the text extra copied to the clipboard.
    static constexpr const char* kTextExtra = "android.intent.extra.TEXT";

    /// `dataDir` holds the record file (empty: no file); `onCopied` may be empty.
    LocalShareSheet(const std::filesystem::path& dataDir, eventlog::TraceHook trace,
                    std::function<void(const std::string& text)> onCopied);

    void Share(const ShareIntent& intent) override;

  private:
    eventlog::JsonLineLog log_;
    std::function<void(const std::string&)> onCopied_;
};

}  // namespace services::share
