// The stored records as the data store reads them: any text either fails with the reader's own
// errors or gives a record whose written text reads back to the same written text (and whose
// kept text, where the record keeps one, is that text).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/json/FieldError.h"
#include "engine/json/ParseError.h"
#include "engine/json/Records.h"
#include "game/core/CommonData.h"
#include "game/progress/LevelData.h"

namespace {

template <class Record>
void RoundTrip(std::string_view text) {
    Record record;
    try {
        engine::json::ParseInto(text, record, {.source = "fuzz"});
    } catch (const engine::json::ParseError&) {
        return;
    } catch (const engine::json::FieldError&) {
        return;
    }
    const std::string written = engine::json::Write(record);
    Record again;
    engine::json::ParseInto(written, again, {.source = "fuzz"});  // must not throw
    if (engine::json::Write(again) != written) std::abort();
    if constexpr (requires { record.JsonText(); }) {
        // A kept text is the written text with spaces between its tokens (its strings hold none),
        // also once the record it was kept for is read over; the reader gives the record back.
        auto isWritten = [](std::string kept, const std::string& full) {
            Record read;
            engine::json::ParseInto(kept, read);
            std::erase(kept, ' ');
            return kept == full && engine::json::Write(read) == full;
        };
        if (!isWritten(record.JsonText(), written)) std::abort();
        Record kept;
        engine::json::ParseInto(R"({"currentLevel":3,"levelDict":{"1":{},"2":{"playCount":2}}})",
                                kept);
        kept.JsonText();
        engine::json::ParseInto(text, kept, {.source = "fuzz"});
        if (!isWritten(kept.JsonText(), engine::json::Write(kept))) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip<tumblix::CommonData>(text);
    RoundTrip<tumblix::LevelData>(text);
    return 0;
}
