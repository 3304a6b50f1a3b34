/*
 * Stores listeners as pairs of id and function and calls them from a copy of the list.
 */
#include "engine/ui/UIEvent.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

int UIEvent::AddListener(Listener listener) {
    const int id = nextId_++;
    // Calling an empty function would throw, so it is not stored, though it still uses up an id.
    if (listener) listeners_.emplace_back(id, std::move(listener));
    return id;
}

void UIEvent::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void UIEvent::Invoke() {
    // The copy lets listeners add or remove entries without upsetting the loop; one removed
    // meanwhile still runs this time.
    const auto snapshot = listeners_;
    for (const auto& [id, fn] : snapshot) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Exception("UIEvent", "Invoke", e.what());
        } catch (...) {
            Log::Exception("UIEvent", "Invoke", "unknown");
        }
    }
}

}  // namespace engine
