/*
 * Translates SDL key codes into the platform's key and character numbers with two stateless
 * lookups that answer 0 for keys they do not cover.
 */
#include "platform/sdl/KeyMap.h"

namespace platform::sdl {

int platformKeyCode(SDL_Keycode key) {
    // SDL numbers the letters, the digits and F1 to F12 consecutively, so an offset is enough:
    // SDLK_c gives 'A' + 2 = 67, SDLK_F12 gives 112 + 11 = 123.
    if (key >= SDLK_a && key <= SDLK_z) {
        return 'A' + (key - SDLK_a);
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return '0' + (key - SDLK_0);
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return 112 + (key - SDLK_F1);
    }
    switch (key) {
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_TAB:
        return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 13;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return 16;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return 17;
    case SDLK_ESCAPE:
        return 27;
    case SDLK_SPACE:
        return 32;
    case SDLK_LEFT:
        return 37;
    case SDLK_UP:
        return 38;
    case SDLK_RIGHT:
        return 39;
    case SDLK_DOWN:
        return 40;
    default:
        return 0;
    }
}

int platformCharCode(SDL_Keycode key, Uint16 modifiers) {
    if (key >= SDLK_a && key <= SDLK_z) {
        // Shift and Caps Lock cancel each other: with both on, the letter is lower case.
        const bool upper = ((modifiers & KMOD_SHIFT) != 0) != ((modifiers & KMOD_CAPS) != 0);
        return (upper ? 'A' : 'a') + (key - SDLK_a);
    }
    // SDL's codes for these keys are already their ASCII values.
    if ((key >= SDLK_0 && key <= SDLK_9) || key == SDLK_SPACE || key == SDLK_BACKSPACE || key == SDLK_TAB ||
        key == SDLK_ESCAPE) {
        return key;
    }
    return key == SDLK_RETURN || key == SDLK_KP_ENTER ? 13 : 0;
}

} // namespace platform::sdl
