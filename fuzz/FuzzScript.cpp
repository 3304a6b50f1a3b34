// The script parser: any text is either refused with "line N: reason" or gives commands whose
// fields hold what the grammar allows.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/automation/Script.h"

namespace {

// Aborts instead of using assert, so the check also holds in builds that define NDEBUG, and the
// fuzzer sees a failure as a crash.
void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<engine::Script> script = engine::Script::Parse(text, error);
    if (!script) {
        // With start position 0, rfind can match only at index 0, so this is a prefix test; an
        // empty error fails it too.
        Require(error.rfind("line ", 0) == 0);
        return 0;
    }
    int lastLine = 0;
    for (const engine::ScriptCommand& command : script->commands()) {
        Require(command.line > lastLine);
        lastLine = command.line;
        switch (command.action) {
            case engine::ScriptAction::Wait:
                // Infinity would pass the >= 0 test alone, hence isfinite.
                Require(std::isfinite(command.seconds) && command.seconds >= 0);
                break;
            case engine::ScriptAction::DragToPoint:
                Require(command.x >= 0 && command.x <= 1 && command.y >= 0 && command.y <= 1);
                break;
            case engine::ScriptAction::Click:
            case engine::ScriptAction::Key:
            case engine::ScriptAction::Screenshot:
                Require(!command.name.empty());
                break;
            default:
                break;
        }
    }
    return 0;
}
