// platform/draw/ScaledCopy.h
#pragma once

#include <cstdint>
#include <vector>
#include "platform/device/Pixels.h"

namespace platform::draw {

// A picture enlarged by whole factors, each source pixel repeated sx x sy times, with every row cut
// into runs of transparent, opaque and translucent pixels, so drawing skips, copies or blends a
// run at a time. Made once per (picture, scale) and kept while the picture lives.
class ScaledCopy {
public:
    enum class Kind : uint8_t { Clear, Opaque, Translucent };
    struct Run {
        int start = 0;
        int length = 0;
        Kind kind = Kind::Clear;
    };

    ScaledCopy(const device::Pixels& source, int sx, int sy);

    int width() const { return m_width; }
    int height() const { return m_height; }
    const uint32_t* row(int y) const { return m_pixels.data() + static_cast<size_t>(y) * m_width; }
    // The runs of one row, left to right, covering it without gaps.
    const Run* runsBegin(int y) const { return m_runs.data() + m_rowRuns[static_cast<size_t>(y / m_sy)]; }
    const Run* runsEnd(int y) const { return m_runs.data() + m_rowRuns[static_cast<size_t>(y / m_sy) + 1]; }

private:
    int m_width = 0;
    int m_height = 0;
    int m_sy = 1;
    std::vector<uint32_t> m_pixels;
    std::vector<Run> m_runs;
    std::vector<size_t> m_rowRuns; // per source row its first run, then one past the last run
};

} // namespace platform::draw
