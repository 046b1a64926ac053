#pragma once
#include <cstdint>

#include "Runtime/Image/BlitFilter.h"
#include "Runtime/Image/ImageView.h"

// An image that owns its pixels: format, size, packed rows (width x bytes per pixel) and data, which
// is null for an empty size or a format without per-pixel layout. The allocation is 16-aligned and
// ends in 16 zero bytes past the last row, so vectorised converters may read a little beyond it.
// Main-thread or single-owner use; not copyable.
class PixelBuffer
{
public:
    PixelBuffer() = default;
    PixelBuffer(TextureFormat format, int32_t width, int32_t height) { Init(format, width, height); }
    ~PixelBuffer();
    PixelBuffer(PixelBuffer&& other) noexcept;
    PixelBuffer& operator=(PixelBuffer&& other) noexcept;
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    // Frees what the buffer held and allocates for the new description.
    void Init(TextureFormat format, int32_t width, int32_t height);
    // Takes the new description; the old pixels stay (unconverted) when they are large enough and
    // shrink is not asked for with a change of size, otherwise new memory is allocated.
    void Reformat(int32_t width, int32_t height, TextureFormat format, bool shrink);
    // Becomes a copy of source in source's size and format.
    void AssignConverted(const ImageView& source, bool shrink);
    // Brings the pixels to the new size and format through a blit with the filter.
    void ConvertInPlace(int32_t width, int32_t height, TextureFormat format, BlitFilter filter);

    TextureFormat GetFormat() const { return m_Format; }
    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    int32_t GetRowBytes() const { return m_RowBytes; }
    uint8_t* GetData() const { return m_Data; }
    ImageView View() const;

private:
    void Free();
    void Allocate();

    TextureFormat m_Format = kTexFormatNone;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_RowBytes = 0;
    uint8_t* m_Data = nullptr;
};
