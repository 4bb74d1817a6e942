// Pictures written as rows of letters, one colour a letter, so a failing pixel test shows the picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include "platform/device/Pixels.h"

namespace lettergrid {

using Grid = std::vector<std::string>;

// R G B Y K M for red, green, blue, yellow, black and magenta; anything else is white.
uint32_t colourOf(char letter);
platform::device::Image picture(const Grid& rows);
// The frame as letters, '?' for a colour outside the palette.
Grid read(const platform::device::Pixels& frame);

} // namespace lettergrid
