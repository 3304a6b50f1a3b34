// The small content files as the game reads them (keys in any letter case): the reminder list,
// the achievement definitions, the language list, the widget texts and the services settings.
// Any text either fails with the reader's own errors or gives records whose written text reads
// back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/FieldError.h"
#include "engine/json/ParseError.h"
#include "engine/json/Records.h"
#include "game/core/ServiceSettings.h"
#include "game/localization/Language.h"
#include "game/notifications/LocalNotificationData.h"
#include "game/presentation/WidgetTexts.h"
#include "game/rewards/TaskInfo.h"

namespace {

const engine::json::ReadOptions kContent{.keys = engine::json::KeyMatch::IgnoreCase,
                                         .source = "fuzz"};

template <class Record>
void RoundTrip(std::string_view text) {
    std::vector<Record> records;
    try {
        records = engine::json::Parse<std::vector<Record>>(text, kContent);
    } catch (const engine::json::JsonError&) {
        return;
    }
    const std::string written = engine::json::Write(records);
    const auto again = engine::json::Parse<std::vector<Record>>(written, kContent);  // no throw
    if (engine::json::Write(again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip<tumblix::LocalNotificationData>(text);
    RoundTrip<tumblix::TaskInfo>(text);
    RoundTrip<tumblix::Language>(text);
    try {
        (void)tumblix::WidgetTexts::Lookup(text, "English", "k", {{"n", "1"}});
    } catch (const std::exception&) {
    }
    try {
        (void)tumblix::ServiceSettings::Parse(text, "fuzz");
    } catch (const std::exception&) {
    }
    return 0;
}
