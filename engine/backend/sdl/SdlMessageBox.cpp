#include "engine/backend/sdl/SdlMessageBox.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace engine::sdl {

bool ShowErrorMessageBox(const std::string& title, const std::string& message) {
    // The video subsystem draws the box itself; without it SDL would look for a helper program.
    const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const bool shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(),
                                                message.c_str(), nullptr) == 0;
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (shown) return true;
    Log::Warning(std::string("SdlMessageBox :: ShowErrorMessageBox :: no message box: ") +
                 SDL_GetError());
    return false;
}

}  // namespace engine::sdl
