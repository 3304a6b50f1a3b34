// The level file reader: the event-driven reading (Parse) must give exactly what the document
// reading gives (ParseDocument), records or error; the playable filter and the level rules must
// take any record without a crash and keep only levels that break no rule.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/levels/LevelFile.h"
#include "game/rules/LevelValidation.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::LogCapture quiet;  // the skipped levels' error lines stay off the output
    std::vector<tumblix::LevelInfo> fast, document;
    std::string fastError, documentError;
    try {
        fast = tumblix::LevelFile::Parse(text, "fuzz");
    } catch (const tumblix::LevelFileError& e) {
        fastError = e.what();
    }
    try {
        document = tumblix::LevelFile::ParseDocument(text, "fuzz");
    } catch (const tumblix::LevelFileError& e) {
        documentError = e.what();
    }
    Require(fastError == documentError);
    Require(fast == document);
    if (!fastError.empty()) return 0;

    const std::vector<tumblix::LevelInfo> playable =
        tumblix::LevelFile::ParsePlayable(text, "fuzz");
    Require(playable.size() <= fast.size());
    for (const tumblix::LevelInfo& level : playable)
        Require(tumblix::LevelValidation::Validate(level).ok() && level.Id >= 1);
    // What is written reads back the same.
    Require(tumblix::LevelFile::Parse(tumblix::LevelFile::Write(fast), "fuzz") == fast);
    return 0;
}
