// platform/draw/ScaledCopy.cpp
#include "platform/draw/ScaledCopy.h"

#include <algorithm>

namespace platform::draw {

namespace {

// Only alpha counts, so a pixel with alpha 0 is clear whatever its colour bits hold.
ScaledCopy::Kind kindOf(uint32_t argb) {
    const uint32_t a = argb >> 24;
    return a == 0 ? ScaledCopy::Kind::Clear : a == 0xFF ? ScaledCopy::Kind::Opaque : ScaledCopy::Kind::Translucent;
}

} // namespace

ScaledCopy::ScaledCopy(const device::Pixels& source, int sx, int sy)
    : m_width(source.width * sx)
    , m_height(source.height * sy)
    , m_indexWidth((m_width + kIndexStep - 1) / kIndexStep)
    , m_sy(sy) {
    m_pixels.resize(static_cast<size_t>(m_width) * m_height);
    m_rowEnd.reserve(static_cast<size_t>(m_height));
    m_index.reserve(static_cast<size_t>(m_height) * m_indexWidth);
    std::vector<uint32_t> index;
    for (int y = 0; y < source.height; ++y) {
        uint32_t* first = m_pixels.data() + static_cast<size_t>(y) * sy * m_width;
        for (int x = 0; x < source.width; ++x) {
            std::fill_n(first + static_cast<size_t>(x) * sx, sx, source.at(x, y));
        }
        for (int r = 1; r < sy; ++r) {
            std::copy_n(first, m_width, first + static_cast<size_t>(r) * m_width);
        }
        index.clear();
        // Runs are as long as they can be and follow each other from column 0 to the row's end,
        // which runAt relies on.
        for (int x = 0; x < m_width;) {
            const Kind kind = kindOf(first[x]);
            int end = x + 1;
            while (end < m_width && kindOf(first[end]) == kind) {
                ++end;
            }
            // Must come before the run is stored, while m_runs.size() is still its own number. In
            // a row of 70 columns with runs 0..40 and 40..70, columns 0 and 32 point at the first
            // run and column 64 at the second.
            for (int column = static_cast<int>(index.size()) * kIndexStep; column < end; column += kIndexStep) {
                index.push_back(static_cast<uint32_t>(m_runs.size()));
            }
            m_runs.push_back(Run{x, end - x, kind});
            m_opaque = m_opaque && kind == Kind::Opaque;
            x = end;
        }
        // The repeated rows get entries of their own, so lookups by y need no division by sy.
        for (int r = 0; r < sy; ++r) {
            m_rowEnd.push_back(static_cast<uint32_t>(m_runs.size()));
            m_index.insert(m_index.end(), index.begin(), index.end());
        }
    }
}

const ScaledCopy::Run* ScaledCopy::runAt(int y, int x) const {
    const Run* run = m_runs.data() + m_index[static_cast<size_t>(y) * m_indexWidth + x / kIndexStep];
    // The index may point at an earlier run: with runs 0..40 and 40..70, column 50 starts from the
    // entry for 32 and moves on once. At most 31 steps are needed; x must lie inside the row, or
    // the search would leave it.
    while (run->start + run->length <= x) {
        ++run;
    }
    return run;
}

} // namespace platform::draw
