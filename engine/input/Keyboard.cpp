/*
 * Queues key presses and typed text, then hands them to listeners when the engine's Input phase
 * runs the hook. The static calls forward to the current engine's keyboard and do nothing without
 * an engine. Keys and text share one queue, which keeps their order, but have separate listener
 * maps.
 */
#include "engine/input/Keyboard.h"

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Keyboard::Keyboard(Engine& engine) : engine_(engine) {
    // The hook holds `this`, so the destructor has to remove it.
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
    if (!name.empty()) pending_.push_back(Pending{.text = false, .value = std::move(name)});
}

void Keyboard::PostText(std::string_view text) {
    if (!text.empty()) pending_.push_back(Pending{.text = true, .value = std::string(text)});
}

// Ids come from the same counter as key listeners, so Remove can try both maps with one id. They
// start at 1, leaving 0 for "none".
int Keyboard::AddText(TextListener listener) {
    int id = nextId_++;
    textListeners_[id] = std::move(listener);
    return id;
}

void Keyboard::Capture(int id) {
    capture_ = id;
}

void Keyboard::Release(int id) {
    if (capture_ == id) capture_ = 0;
}

int Keyboard::Add(Listener listener) {
    int id = nextId_++;
    listeners_[id] = std::move(listener);
    return id;
}

void Keyboard::Remove(int id) {
    listeners_.erase(id);
    textListeners_.erase(id);
    Release(id);
}

std::string Keyboard::Normalize(std::string_view key) {
    std::string name(key);
    if (name.size() == 1) {
        // toupper is undefined for negative values, hence the cast to unsigned char.
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    return name;
}

namespace {

// Calls every listener of `listeners` still in `live` (a listener may add or remove some).
template <class Map>
void CallEach(const Map& listeners, const Map& live, int only, const std::string& value) {
    // Walks a copy, so a listener can remove even itself without breaking the loop. One removed
    // meanwhile is skipped through `live`; one added waits for the next event.
    for (auto& [id, listener] : listeners) {
        if (!live.count(id) || (only != 0 && id != only)) continue;
        try {
            listener(value);
        } catch (const std::exception& e) {
            Log::Exception("Keyboard", value, e.what());
        }
    }
}

}  // namespace

void Keyboard::Deliver() {
    std::vector<Pending> events;
    // Emptied before delivery, so whatever a listener posts waits for the next Deliver.
    events.swap(pending_);
    for (const Pending& event : events) {
        if (event.text) {
            const auto listeners = textListeners_;
            CallEach(listeners, textListeners_, 0, event.value);
        } else {
            const auto listeners = listeners_;
            // Looked up for each event, so a capture taken during one key already applies to the
            // next in the same batch. An id that is no key listener restricts nothing.
            const int only = listeners_.count(capture_) ? capture_ : 0;
            CallEach(listeners, listeners_, only, event.value);
        }
    }
}

}  // namespace engine
