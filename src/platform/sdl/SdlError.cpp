/*
 * Copies SDL's error text, turns line breaks into spaces, and falls back to "unknown error" when
 * it is empty.
 */
#include "platform/sdl/SdlError.h"

#include <algorithm>
#include <SDL2/SDL.h>

namespace platform::sdl {

std::string sdlError() {
    std::string text = SDL_GetError();
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text.empty() ? "unknown error" : text;
}

} // namespace platform::sdl
