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
    bool isOpaque() const { return m_opaque; }
    const uint32_t* row(int y) const { return m_pixels.data() + static_cast<size_t>(y) * m_width; }
    // The run of row y that holds column x; the row's runs follow it up to runsEnd(y), without gaps.
    const Run* runAt(int y, int x) const;
    const Run* runsEnd(int y) const { return m_runs.data() + m_rowEnd[static_cast<size_t>(y)]; }
    // How many rows from y on repeat y's source row (same pixels, same runs).
    int rowsAlike(int y) const { return m_sy - y % m_sy; }

private:
    static constexpr int kIndexStep = 32; // columns between entries of the run index

    int m_width = 0;
    int m_height = 0;
    int m_indexWidth = 0;
    int m_sy = 1;
    bool m_opaque = true;
    std::vector<uint32_t> m_pixels;
    std::vector<Run> m_runs;        // a source row's runs serve all sy rows made from it
    std::vector<uint32_t> m_rowEnd; // per row: one past its last run
    std::vector<uint32_t> m_index;  // per row and every kIndexStep columns: the run there
};

} // namespace platform::draw
