/*
 * Queues key names and hands them to listeners from a hook in the engine's Input phase. The static
 * calls find the current engine and forward to its keyboard, which is created on first use. Names
 * are normalized when posted, so listeners see one spelling.
 */
#include "engine/input/Keyboard.h"

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Keyboard::Keyboard(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddPhaseHook(FramePhase::Input, [this] { Deliver(); });
}

Keyboard::~Keyboard() {
    engine_.RemovePhaseHook(hook_);
}

Keyboard& Keyboard::Of(Engine& engine) {
    if (Keyboard* existing = engine.Service<Keyboard>()) return *existing;
    return engine.SetService(std::make_unique<Keyboard>(engine));
}

void Keyboard::Post(std::string_view key) {
    if (Engine* engine = Engine::Current()) Of(*engine).PostKey(key);
}

int Keyboard::AddListener(Listener listener) {
    Engine* engine = Engine::Current();
    return engine ? Of(*engine).Add(std::move(listener)) : 0;
}

void Keyboard::RemoveListener(int id) {
    if (Engine* engine = Engine::Current()) Of(*engine).Remove(id);
}

void Keyboard::PostKey(std::string_view key) {
    std::string name = Normalize(key);
    if (!name.empty()) pending_.push_back(std::move(name));
}

int Keyboard::Add(Listener listener) {
    // Ids start at 1, which leaves 0 free for AddListener to report that there is no engine.
    int id = nextId_++;
    listeners_[id] = std::move(listener);
    return id;
}

void Keyboard::Remove(int id) {
    listeners_.erase(id);
}

std::string Keyboard::Normalize(std::string_view key) {
    std::string name(key);
    if (name.size() == 1) {
        // The unsigned char cast keeps toupper defined for negative char values; "u" becomes "U".
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    return name;
}

void Keyboard::Deliver() {
    std::vector<std::string> keys;
    // Emptying the queue first makes a key posted by a listener wait for the next delivery.
    keys.swap(pending_);
    for (const std::string& key : keys) {
        // Copy: a listener may add or remove listeners.
        auto listeners = listeners_;
        for (auto& [id, listener] : listeners) {
            // Skips a listener that an earlier one removed during this same key.
            if (!listeners_.count(id)) continue;
            try {
                listener(key);
            } catch (const std::exception& e) {
                Log::Exception("Keyboard", key, e.what());
            }
        }
    }
}

}  // namespace engine
