// platform/sdl/Handles.h
#pragma once

#include <memory>
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>

namespace platform::sdl {

// Frees each SDL handle with its own call; every handle has exactly one owner.
struct HandleDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

using Surface = std::unique_ptr<SDL_Surface, HandleDeleter>;
using Texture = std::unique_ptr<SDL_Texture, HandleDeleter>; // destroy before its renderer
using RendererHandle = std::unique_ptr<SDL_Renderer, HandleDeleter>;
using Window = std::unique_ptr<SDL_Window, HandleDeleter>;
using Font = std::unique_ptr<TTF_Font, HandleDeleter>; // close before fonts shut down
using Chunk = std::unique_ptr<Mix_Chunk, HandleDeleter>;

} // namespace platform::sdl
