#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

/// Key presses of one engine: the window's keys and the script's `key NAME` lines arrive here
/// and reach every listener in the Input step of the next frame, in the order they came.
/// Names are the key names the window reports ("U", "R", "H", "Escape", "Space", "Left");
/// single letters are upper case whichever way they were written. Typed text (the characters a
/// key press makes, as UTF-8, from the window's text input or the script's `type TEXT` lines)
/// reaches the text listeners in the same step. A text field takes the keys for itself with
/// Capture: until it lets go, key presses reach only its listener.
class Keyboard {
  public:
    using Listener = std::function<void(const std::string& key)>;
    using TextListener = std::function<void(const std::string& text)>;

    /// Makes the keyboard of `engine` and adds its frame hook.
    explicit Keyboard(Engine& engine);
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    /// The keyboard of `engine`, made on first use.
    static Keyboard& Of(Engine& engine);

    /// Queues a key press on the current engine (nothing without one).
    static void Post(std::string_view key);
    /// Adds a listener on the current engine; returns an id for RemoveListener (0 without one).
    static int AddListener(Listener listener);
    /// Removes a listener of the current engine.
    static void RemoveListener(int id);

    /// Queues a key press for the next Input step.
    void PostKey(std::string_view key);
    /// Adds a listener; returns its id.
    int Add(Listener listener);
    /// Removes a listener (key or text); unknown ids are ignored.
    void Remove(int id);
    /// Queues typed text (UTF-8) for the next Input step; empty text is ignored.
    void PostText(std::string_view text);
    /// Adds a text listener; returns its id (removed with Remove).
    int AddText(TextListener listener);
    /// Key presses reach only the key listener `id` until Release(id) or its removal; the
    /// newest capture wins.
    void Capture(int id);
    /// Ends the capture of listener `id` (nothing when another one holds the keys).
    void Release(int id);
    /// The name a key is known by: single letters upper case, others unchanged.
    static std::string Normalize(std::string_view key);

  private:
    void Deliver();

    Engine& engine_;
    struct Pending {
        bool text = false;
        std::string value;
    };
    std::vector<Pending> pending_;
    std::map<int, Listener> listeners_;
    std::map<int, TextListener> textListeners_;
    int capture_ = 0;
    int nextId_ = 1;
    int hook_ = 0;
};

}  // namespace engine
