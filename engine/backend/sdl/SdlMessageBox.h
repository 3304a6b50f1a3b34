#pragma once

#include <string>

namespace engine::sdl {

/// Shows `message` under `title` in a window of the desktop's own (an error box with one
/// button) and waits until the player closes it. For a message that stops the program before
/// its window opens. Returns false when no box could be shown (no display); the caller has
/// written the message to the terminal anyway.
bool ShowErrorMessageBox(const std::string& title, const std::string& message);

}  // namespace engine::sdl
