#include "Platform/Metal/MetalLayer.h"

#include <cmath>

namespace mtl
{
MetalLayer::MetalLayer() : m_Pool(std::make_shared<DrawablePool>()) {}

ios::Size MetalLayer::DrawableSize() const
{
    if (m_DrawableSizeSet)
        return m_DrawableSize;
    return {Bounds().width * ContentsScale(), Bounds().height * ContentsScale()};
}

void MetalLayer::SetDrawableSize(ios::Size size)
{
    m_DrawableSize = size;
    m_DrawableSizeSet = true;
}

void MetalLayer::SetMaximumDrawableCount(std::uint32_t count)
{
    if (count == 2 || count == 3)
        m_MaximumDrawableCount = count;
}

std::shared_ptr<Drawable> MetalLayer::NextDrawable()
{
    const ios::Size size = DrawableSize();
    const double width = std::floor(size.width);
    const double height = std::floor(size.height);
    if (!m_Device || !IsColorFormat(m_PixelFormat) || !(width >= 1.0) || !(height >= 1.0) ||
        width > Device::kMaxTextureSize || height > Device::kMaxTextureSize)
        return nullptr;
    m_Pool->Configure(std::uint32_t(width), std::uint32_t(height), m_PixelFormat, m_MaximumDrawableCount);
    return m_Pool->Acquire(m_AllowsNextDrawableTimeout ? m_TimeoutSeconds : -1.0);
}
} // namespace mtl
