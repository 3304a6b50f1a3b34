#pragma once

#include <string>

namespace engine {

/// One thing the platform reports, already normalised: positions are pixels of the drawing
/// surface with the origin at the bottom-left and y up.
struct PlatformEvent {
    enum class Kind {
        PointerDown,    ///< a press began (mouse button or finger)
        PointerMove,    ///< a pointer moved (pressed or hovering)
        PointerUp,      ///< a press ended
        Key,            ///< a key was pressed; `key` holds its name ("U", "Escape", ...)
        Focus,          ///< the window gained (`on`) or lost focus
        Pause,          ///< the app went to the background (`on`) or came back
        Quit,           ///< the user closed the window
        Resized,        ///< the drawing surface changed size
        Exposed,        ///< the window must be drawn again
        PointerCancel,  ///< the platform took a press away (a system gesture); no click follows
        Text,           ///< text was typed; `key` holds it as UTF-8
    };
    Kind kind = Kind::Exposed;
    int pointer = 0;     ///< pointer id: 0 for the mouse, 1.. for fingers
    float x = 0, y = 0;  ///< pixels, origin bottom-left
    std::string key{};   ///< Key: the key's name; Text: the typed text
    bool on = false;     ///< Focus, Pause: the new state
};

}  // namespace engine
