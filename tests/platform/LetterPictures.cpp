/*
 * Turns rows of letters into an ARGB image and a drawn frame back into letters, so pixel tests can
 * state a picture as text and compare it. Both directions go through colourOf, which keeps them in
 * agreement.
 */
#include "platform/LetterPictures.h"

#include <memory>

namespace lettergrid {

uint32_t colourOf(char letter) {
    switch (letter) {
    case 'R':
        return 0xFFFF0000;
    case 'G':
        return 0xFF00FF00;
    case 'B':
        return 0xFF0000FF;
    case 'Y':
        return 0xFFFFFF00;
    case 'K':
        return 0xFF000000;
    case 'M':
        return 0xFFFF00FF;
    default:
        return 0xFFFFFFFF;
    }
}

platform::device::Image picture(const Grid& rows) {
    // The width comes from the first row, so there must be at least one row and all rows must be
    // equally long.
    auto pixels = std::make_shared<platform::device::Pixels>();
    pixels->width = static_cast<int>(rows[0].size());
    pixels->height = static_cast<int>(rows.size());
    for (const auto& row : rows) {
        for (char letter : row) {
            pixels->argb.push_back(colourOf(letter));
        }
    }
    return pixels;
}

Grid read(const platform::device::Pixels& frame) {
    Grid rows;
    for (int y = 0; y < frame.height; ++y) {
        std::string row;
        for (int x = 0; x < frame.width; ++x) {
            char found = '?';
            // '.' stands for white here. A letter newly added to colourOf must join this string
            // too, or its colour reads back as '?'.
            for (char letter : std::string(".RGBYKM")) {
                if (frame.at(x, y) == colourOf(letter)) {
                    found = letter;
                }
            }
            row += found;
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace lettergrid
