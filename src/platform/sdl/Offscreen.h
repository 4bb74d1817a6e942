// platform/sdl/Offscreen.h
#pragma once

#include <memory>
#include <span>
#include <string>
#include "platform/device/Audio.h"
#include "platform/device/Codecs.h"
#include "platform/device/Renderer.h"

namespace platform::sdl {

// A renderer onto an offscreen surface: the same pixels as the window's, with no display at all.
std::unique_ptr<device::Renderer> makeOffscreenRenderer();
// PNG images and TrueType fonts; throws lang::Error when the decoder libraries cannot start.
std::unique_ptr<device::Codecs> makeCodecs();
// Decodes a WAV or MP3 file for silent playback (SDL_mixer on its dummy driver, unless the sound
// device is open already); throws lang::Error naming the file.
std::shared_ptr<device::SoundData> decodeSound(std::span<const unsigned char> bytes, const std::string& name,
                                               bool music);

} // namespace platform::sdl
