#include "Platform/iOS/GLES/EAGLLayer.h"

#include <cmath>
#include <cstring>

namespace ios
{
int EAGLLayer::DrawablePixelWidth() const
{
    return static_cast<int>(std::lround(Bounds().width * ContentsScale()));
}

int EAGLLayer::DrawablePixelHeight() const
{
    return static_cast<int>(std::lround(Bounds().height * ContentsScale()));
}

void EAGLLayer::StorePresentedFrame(int width, int height, const uint8_t* rgbaBottomUp)
{
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::lock_guard<std::mutex> lock(m_FrameMutex);
    m_Frame.width = width;
    m_Frame.height = height;
    m_Frame.rgba.resize(rowBytes * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row)
        std::memcpy(&m_Frame.rgba[rowBytes * static_cast<size_t>(height - 1 - row)], rgbaBottomUp + rowBytes * row,
                    rowBytes);
    ++m_Frame.sequence;
}

PresentedFrame EAGLLayer::CopyPresentedFrame() const
{
    std::lock_guard<std::mutex> lock(m_FrameMutex);
    return m_Frame;
}
} // namespace ios
