// platform/display/StageAlign.h
#pragma once

namespace platform::display {

// Where the stage is anchored in the window. The stage is always drawn from the top-left corner.
enum class StageAlign { TOP, BOTTOM, LEFT, RIGHT, TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT };

} // namespace platform::display
