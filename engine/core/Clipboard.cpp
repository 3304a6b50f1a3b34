/*
 * Keeps one clipboard per engine as a service; the static calls find the current engine's and
 * forward to it.
 */
#include "engine/core/Clipboard.h"

#include "engine/core/Engine.h"

namespace engine {

Clipboard& Clipboard::Of(Engine& engine) {
    return engine.GetOrAddService<Clipboard>();
}

bool Clipboard::SetText(const std::string& text) {
    Engine* engine = Engine::Current();
    return engine != nullptr && Of(*engine).Set(text);
}

std::string Clipboard::LastText() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? Of(*engine).last() : std::string();
}

bool Clipboard::Set(const std::string& text) {
    // Recorded before the writer runs, so last() holds the text even when writing fails.
    last_ = text;
    return writer_ ? writer_(text) : true;
}

}  // namespace engine
