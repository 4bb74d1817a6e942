// platform/sdl/KeyMap.h
#pragma once

#include <SDL2/SDL.h>

namespace platform::sdl {

// The platform's key code of an SDL key (Enter 13, Space 32, Left 37, letters upper case, ...);
// 0 for a key the platform has no code for.
int platformKeyCode(SDL_Keycode key);
// The character the key types with those modifiers, 0 for none.
int platformCharCode(SDL_Keycode key, Uint16 modifiers);

} // namespace platform::sdl
