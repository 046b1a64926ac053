#include "Runtime/Image/PixelBuffer.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Image/TextureFormatUtilities.h"

namespace
{
constexpr size_t kGuardBytes = 16;

// Rows longer than the 32-bit row bytes can say get 0, which leaves the buffer without pixels.
int32_t PackedRowBytes(int32_t width, TextureFormat format)
{
    const int64_t bytes = GetRowBytesFromWidthAndFormat(width, format);
    return bytes <= INT32_MAX ? int32_t(bytes) : 0;
}
} // namespace

PixelBuffer::~PixelBuffer()
{
    Free();
}

PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept
    : m_Format(other.m_Format), m_Width(other.m_Width), m_Height(other.m_Height), m_RowBytes(other.m_RowBytes),
      m_Data(std::exchange(other.m_Data, nullptr))
{
}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept
{
    if (this != &other)
    {
        Free();
        m_Format = other.m_Format;
        m_Width = other.m_Width;
        m_Height = other.m_Height;
        m_RowBytes = other.m_RowBytes;
        m_Data = std::exchange(other.m_Data, nullptr);
    }
    return *this;
}

void PixelBuffer::Free()
{
    TESSALY_FREE(kMemTexture, m_Data);
    m_Data = nullptr;
}

void PixelBuffer::Allocate()
{
    if (m_Width < 1 || m_Height < 1 || m_RowBytes < 1 || !IsSupportedImageFormat(m_Format))
        return;
    const size_t bytes = size_t(m_Height) * size_t(m_RowBytes);
    m_Data = static_cast<uint8_t*>(TESSALY_MALLOC_ALIGNED(kMemTexture, bytes + kGuardBytes, 16));
    if (m_Data)
        std::memset(m_Data + bytes, 0, kGuardBytes);
}

void PixelBuffer::Init(TextureFormat format, int32_t width, int32_t height)
{
    Free();
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_RowBytes = PackedRowBytes(width, format);
    Allocate();
}

void PixelBuffer::Reformat(int32_t width, int32_t height, TextureFormat format, bool shrink)
{
    const int32_t rowBytes = PackedRowBytes(width, format);
    const int64_t oldBytes = int64_t(m_Height) * m_RowBytes + GetBytesPerPixel(m_Format);
    const int64_t newBytes = int64_t(height) * rowBytes + GetBytesPerPixel(format);
    const bool sizeChanges = width != m_Width || height != m_Height;
    // Old memory serves only a description that can have pixels at all.
    const bool keep = m_Data != nullptr && width >= 1 && height >= 1 && rowBytes >= 1 &&
                      IsSupportedImageFormat(format) && oldBytes >= newBytes && !(shrink && sizeChanges);
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_RowBytes = rowBytes;
    if (keep)
        return;
    Free();
    Allocate();
}

void PixelBuffer::AssignConverted(const ImageView& source, bool shrink)
{
    if (source.data != nullptr && source.data == m_Data)
        return;
    Reformat(source.width, source.height, source.format, shrink);
    View().Blit(source, kBlitFilterNone);
}

void PixelBuffer::ConvertInPlace(int32_t width, int32_t height, TextureFormat format, BlitFilter filter)
{
    if (width == m_Width && height == m_Height && format == m_Format)
        return;
    PixelBuffer converted(format, width, height);
    converted.View().Blit(View(), filter);
    *this = std::move(converted);
}

ImageView PixelBuffer::View() const
{
    ImageView view;
    view.Init(m_Format, m_Width, m_Height, m_RowBytes, m_Data);
    return view;
}
