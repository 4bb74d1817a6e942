// platform/draw/ScaledCopy.cpp
#include "platform/draw/ScaledCopy.h"

#include <algorithm>

namespace platform::draw {

namespace {

ScaledCopy::Kind kindOf(uint32_t argb) {
    const uint32_t a = argb >> 24;
    return a == 0 ? ScaledCopy::Kind::Clear : a == 0xFF ? ScaledCopy::Kind::Opaque : ScaledCopy::Kind::Translucent;
}

} // namespace

ScaledCopy::ScaledCopy(const device::Pixels& source, int sx, int sy)
    : m_width(source.width * sx)
    , m_height(source.height * sy)
    , m_sy(sy) {
    m_pixels.resize(static_cast<size_t>(m_width) * m_height);
    m_rowRuns.reserve(static_cast<size_t>(source.height) + 1);
    for (int y = 0; y < source.height; ++y) {
        uint32_t* first = m_pixels.data() + static_cast<size_t>(y) * sy * m_width;
        for (int x = 0; x < source.width; ++x) {
            std::fill_n(first + static_cast<size_t>(x) * sx, sx, source.at(x, y));
        }
        for (int r = 1; r < sy; ++r) {
            std::copy_n(first, m_width, first + static_cast<size_t>(r) * m_width);
        }
        m_rowRuns.push_back(m_runs.size());
        for (int x = 0; x < m_width;) {
            const Kind kind = kindOf(first[x]);
            int end = x + 1;
            while (end < m_width && kindOf(first[end]) == kind) {
                ++end;
            }
            m_runs.push_back(Run{x, end - x, kind});
            x = end;
        }
    }
    m_rowRuns.push_back(m_runs.size());
}

} // namespace platform::draw
