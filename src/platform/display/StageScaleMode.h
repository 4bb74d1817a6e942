// platform/display/StageScaleMode.h
#pragma once

namespace platform::display {

// How the stage fits the window. The stage is always drawn unscaled, one stage pixel per window pixel.
enum class StageScaleMode { EXACT_FIT, NO_BORDER, NO_SCALE, SHOW_ALL };

} // namespace platform::display
