#pragma once

#include <string>

namespace engine::sdl {

/// Seconds the program's own message window stays up when nobody closes it.
constexpr double kOwnWindowSeconds = 20.0;

/// Shows `message` under `title` in a window of the desktop's own (an error box with one
/// button) and waits until the player closes it. Where the desktop has none SDL can use (no
/// fonts for its X11 box, no helper program), the program draws the message in a small window
/// of its own with its own fonts, up until a click, a key or kOwnWindowSeconds. For a message
/// that stops the program before its window opens. Returns false when no window could be shown
/// (no display); the caller has written the message to the terminal anyway.
bool ShowErrorMessageBox(const std::string& title, const std::string& message);

}  // namespace engine::sdl
