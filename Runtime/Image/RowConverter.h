#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Image/PixelRowJob.h"

// How one row of a source format becomes a destination format: one direct kernel, or two through an
// intermediate format with a scratch row the converter owns and frees.
class RowConverter
{
public:
    RowConverter() = default;
    RowConverter(PixelRowKernel first, PixelRowKernel second, uint32_t intermediateBytes)
        : m_TwoStep(second != nullptr), m_First(first), m_Second(second), m_IntermediateBytes(intermediateBytes)
    {
    }
    ~RowConverter();
    RowConverter(RowConverter&& other) noexcept;
    RowConverter& operator=(RowConverter&& other) noexcept;
    RowConverter(const RowConverter&) = delete;
    RowConverter& operator=(const RowConverter&) = delete;

    // False for a pair without a conversion; running it does nothing.
    bool IsValid() const { return m_First != nullptr; }
    void Run(const PixelRowJob& job);
    // Grows the scratch row to count pixels (and one more, zeroed).
    void ReserveScratch(uint64_t count);

private:
    bool m_TwoStep = false;
    PixelRowKernel m_First = nullptr;
    PixelRowKernel m_Second = nullptr;
    uint8_t* m_Scratch = nullptr;
    uint64_t m_ScratchCapacity = 0;
    uint32_t m_IntermediateBytes = 4;
};

// The direct kernel of an ordered pair of 8-bit-channel formats when the conversion table has one;
// otherwise source to ARGB32, then ARGB32 to the destination. An 8-bit and a float or half format
// also meet in ARGB32 (directly when one of them is ARGB32); two different float or half formats
// convert directly. Invalid for any other pair.
RowConverter GetRowConverter(TextureFormat source, TextureFormat destination);
// The direct kernel between two different float or half formats.
RowConverter GetFloatRowConverter(TextureFormat source, TextureFormat destination);

enum PixelKernelKind
{
    kPixelKernelConvert = 0,
    kPixelKernelPoint = 1,
    kPixelKernelBilinear = 2,
};
// The conversion kernel format to otherFormat, the point kernel for format's pixel size, or the
// bilinear kernel of format (integer formats, and the float and half formats' own); null when none.
PixelRowKernel LookupPixelKernel(TextureFormat format, TextureFormat otherFormat, PixelKernelKind kind);

// The 8-bit-channel formats the blitter converts, and the float and half ones.
bool IsIntegerBlitFormat(TextureFormat format);
bool IsFloatOrHalfBlitFormat(TextureFormat format);

// Bytes of one pixel of a blitter format, Luminance8 included.
int32_t GetBlitBytesPerPixel(TextureFormat format);

// Fills the luminance table; once, before any thread converts to Luminance8.
void BuildLuminanceTable();
