#include "Runtime/Image/ImageBlit.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Image/ImageResampler.h"
#include "Runtime/Image/PixelFormatDescriptor.h"
#include "Runtime/Image/PixelKernelTables.h"
#include "Runtime/Image/RowConverter.h"
#include "Runtime/Image/TextureFormatUtilities.h"

namespace
{
constexpr int32_t kMaxScaledSize = 32768;

bool IsEmpty(const ImageView& image)
{
    return image.width <= 0 || image.height <= 0 || image.data == nullptr;
}

bool IsFloatOrHalf(TextureFormat format)
{
    return IsFloatTextureFormat(format) || IsHalfFloatTextureFormat(format);
}

bool Scales(const ImageView& source, const ImageView& destination, BlitFilter filter)
{
    return (source.width != destination.width || source.height != destination.height) &&
           (filter == kBlitFilterPoint || filter == kBlitFilterBilinear);
}

// Fixed-point sampling positions cannot express a size of 32768 or more; such a blit is refused whole.
bool FitsFixedPoint(const ImageView& source, const ImageView& destination)
{
    if (source.width < kMaxScaledSize && source.height < kMaxScaledSize && destination.width < kMaxScaledSize &&
        destination.height < kMaxScaledSize)
        return true;
    ErrorString(FormatToString("Scaling %dx%d into %dx%d is beyond the blitter's 16.16 positions (sizes below %d)",
                               source.width, source.height, destination.width, destination.height, kMaxScaledSize)
                    .c_str());
    return false;
}

struct Stepping
{
    uint32_t start;
    int32_t step;
};

Stepping PointStepping(int32_t from, int32_t to)
{
    const int32_t step = int32_t((int64_t(from) * 65536) / to);
    return {uint32_t(step / 2), step};
}

Stepping BilinearStepping(int32_t from, int32_t to)
{
    if (to < from)
    {
        const int32_t step = int32_t((int64_t(from) * 65536) / to);
        return {uint32_t(step / 2 - 32768), step};
    }
    const int32_t divisor = to - 1 == 0 ? 1 : to - 1;
    return {0, int32_t((int64_t(from - 1) * 65536) / divisor)};
}

void CopyRows(const ImageView& source, const ImageView& destination)
{
    const int32_t rows = std::min(source.height, destination.height);
    const size_t bytes = size_t(std::min(source.width, destination.width)) * size_t(GetBytesPerPixel(source.format));
    for (int32_t y = 0; y < rows; ++y)
        std::memmove(destination.Row(y), source.Row(y), bytes);
}

bool ConvertImageRows(const ImageView& destination, const ImageView& source, RowConverter& converter)
{
    if (!converter.IsValid())
        return false;
    const int32_t rows = std::min(source.height, destination.height);
    PixelRowJob job{};
    job.count = uint64_t(std::min(source.width, destination.width));
    for (int32_t y = 0; y < rows; ++y)
    {
        job.destination = destination.Row(y);
        job.source = source.Row(y);
        converter.Run(job);
    }
    return true;
}

// The format an integer scaling blends in: the first of these that either image has.
TextureFormat BilinearWorkingFormat(TextureFormat source, TextureFormat destination)
{
    constexpr TextureFormat kOrder[] = {kTexFormatARGB32,   kTexFormatABGR32, kTexFormatBGRA32,    kTexFormatRGBA32,
                                        kTexFormatRGB24,    kTexFormatBGR24,  kTexFormatRGB565,    kTexFormatARGB4444,
                                        kTexFormatRGBA4444, kTexFormatAlpha8, kTexFormatLuminance8};
    for (TextureFormat format : kOrder)
    {
        if (format == source || format == destination)
            return format;
    }
    return kTexFormatARGB32;
}

bool ScaleIntegerImage(const ImageView& source, const ImageView& destination, BlitFilter filter)
{
    const bool point = filter == kBlitFilterPoint;
    TextureFormat working = source.format;
    if (source.format != destination.format)
    {
        if (point)
            working = destination.width < source.width ? source.format : destination.format;
        else
            working = BilinearWorkingFormat(source.format, destination.format);
    }
    PixelRowKernel kernel = LookupPixelKernel(working, working, point ? kPixelKernelPoint : kPixelKernelBilinear);
    if (kernel == nullptr)
    {
        working = kTexFormatARGB32;
        kernel = LookupPixelKernel(working, working, point ? kPixelKernelPoint : kPixelKernelBilinear);
    }
    const bool convertSource = working != source.format;
    const bool convertOutput = working != destination.format;
    RowConverter toWorking = convertSource ? GetRowConverter(source.format, working) : RowConverter();
    RowConverter fromWorking = convertOutput ? GetRowConverter(working, destination.format) : RowConverter();
    if ((convertSource && !toWorking.IsValid()) || (convertOutput && !fromWorking.IsValid()))
        return false;

    const int32_t sw = source.width, sh = source.height, dw = destination.width, dh = destination.height;
    const size_t pixel = size_t(GetBlitBytesPerPixel(working));
    const size_t rowBytes = (size_t(std::max(convertSource ? sw : 0, convertOutput ? dw : 0)) + 1) * pixel;
    const size_t sourceSlots = convertSource ? (point ? 1 : 2) : 0;
    const size_t scratchRows = (convertOutput ? 1 : 0) + sourceSlots;
    dynamic_array<uint8_t> scratch(kMemTempAlloc);
    if (scratchRows != 0)
        scratch.resize_fill(rowBytes * scratchRows, 0, true);
    uint8_t* outputRow = convertOutput ? scratch.data() : nullptr;
    uint8_t* slots[2] = {nullptr, nullptr};
    int32_t tags[2] = {-1, -1};
    for (size_t i = 0; i < sourceSlots; ++i)
        slots[i] = scratch.data() + (convertOutput ? rowBytes : 0) + i * rowBytes;

    const Stepping columns = point ? PointStepping(sw, dw) : BilinearStepping(sw, dw);
    const Stepping rows = point ? PointStepping(sh, dh) : BilinearStepping(sh, dh);
    const auto convertInto = [&](int slot, int32_t row)
    {
        PixelRowJob job{};
        job.destination = slots[slot];
        job.source = source.Row(row);
        job.count = uint64_t(sw);
        toWorking.Run(job);
        tags[slot] = row;
    };
    for (int32_t i = 0; i < dh; ++i)
    {
        const uint32_t y = rows.start + uint32_t(i) * uint32_t(rows.step);
        const int32_t r0 = int32_t(y >> 16);
        const int32_t r1 = r0 + 1 < sh ? r0 + 1 : r0;
        const uint8_t* row0 = source.Row(r0);
        const uint8_t* row1 = source.Row(r1);
        if (convertSource)
        {
            if (tags[1] == r0)
            {
                std::swap(slots[0], slots[1]);
                std::swap(tags[0], tags[1]);
            }
            else if (tags[0] != r0)
                convertInto(0, r0);
            row0 = row1 = slots[0];
            if (!point)
            {
                if (r1 == r0)
                    row1 = slots[0];
                else
                {
                    if (tags[1] != r1)
                        convertInto(1, r1);
                    row1 = slots[1];
                }
            }
        }
        PixelRowJob job{};
        job.destination = convertOutput ? outputRow : destination.Row(i);
        job.source = row0;
        job.source1 = row1;
        job.count = uint64_t(dw);
        job.xStart = columns.start;
        job.xStep = columns.step;
        job.fraction = y & 65535u;
        kernel(job);
        if (convertOutput)
        {
            PixelRowJob out{};
            out.destination = destination.Row(i);
            out.source = outputRow;
            out.count = uint64_t(dw);
            fromWorking.Run(out);
        }
    }
    return true;
}

// A temporary image of its own format and size, freed on every path.
struct TemporaryImage
{
    TemporaryImage(TextureFormat format, int32_t width, int32_t height) : pixels(kMemNewDelete)
    {
        const int32_t rowBytes = int32_t(GetRowBytesFromWidthAndFormat(width, format));
        pixels.resize_fill(size_t(rowBytes) * size_t(height), 0, true);
        view.Init(format, width, height, rowBytes, pixels.data());
    }
    dynamic_array<uint8_t> pixels;
    ImageView view;
};
} // namespace

bool BlitImagePixels(const ImageView& source, const ImageView& destination, BlitFilter filter)
{
    BuildLuminanceTable();
    if (IsEmpty(source) || IsEmpty(destination))
        return false;
    const bool scaling = Scales(source, destination, filter);
    if (!scaling && source.format == destination.format)
    {
        CopyRows(source, destination);
        return true;
    }
    if (scaling && !FitsFixedPoint(source, destination))
        return false;
    if (IsFloatOrHalf(source.format) || IsFloatOrHalf(destination.format))
        return BlitFloatImagePixels(source, destination, filter);
    if (!IsIntegerBlitFormat(source.format) || !IsIntegerBlitFormat(destination.format))
        return false;
    if (!scaling)
    {
        RowConverter converter = GetRowConverter(source.format, destination.format);
        return ConvertImageRows(destination, source, converter);
    }
    return ScaleIntegerImage(source, destination, filter);
}

bool BlitFloatImagePixels(const ImageView& source, const ImageView& destination, BlitFilter filter)
{
    if (IsEmpty(source) || IsEmpty(destination))
        return false;
    const bool scaling = Scales(source, destination, filter);
    if (scaling && !FitsFixedPoint(source, destination))
        return false;
    const bool sourceFloat = IsFloatOrHalf(source.format);
    const bool destinationFloat = IsFloatOrHalf(destination.format);
    if (sourceFloat && destinationFloat)
    {
        if (scaling)
            return BlitFloatImageBilinear(source, destination);
        if (source.format == destination.format)
        {
            CopyRows(source, destination);
            return true;
        }
        RowConverter converter = GetFloatRowConverter(source.format, destination.format);
        return ConvertImageRows(destination, source, converter);
    }
    if (sourceFloat && IsIntegerBlitFormat(destination.format))
    {
        if (!scaling)
            return ConvertFloatToIntegerImage(source, destination);
        TemporaryImage scaled(source.format, destination.width, destination.height);
        return BlitFloatImageBilinear(source, scaled.view) && ConvertFloatToIntegerImage(scaled.view, destination);
    }
    if (destinationFloat && IsIntegerBlitFormat(source.format))
    {
        if (!scaling)
            return ConvertIntegerToFloatImage(source, destination);
        TemporaryImage widened(destination.format, source.width, source.height);
        return ConvertIntegerToFloatImage(source, widened.view) && BlitFloatImageBilinear(widened.view, destination);
    }
    return false;
}

bool ConvertIntegerToFloatImage(const ImageView& source, const ImageView& destination)
{
    if (!IsIntegerBlitFormat(source.format) || !IsFloatOrHalf(destination.format))
        return false;
    RowConverter converter = GetRowConverter(source.format, destination.format);
    return ConvertImageRows(destination, source, converter);
}

bool ConvertFloatToIntegerImage(const ImageView& source, const ImageView& destination)
{
    if (!IsFloatOrHalf(source.format) || !IsIntegerBlitFormat(destination.format))
        return false;
    BuildLuminanceTable();
    RowConverter converter = GetRowConverter(source.format, destination.format);
    return ConvertImageRows(destination, source, converter);
}

bool BlitFloatImageBilinear(const ImageView& source, const ImageView& destination)
{
    if (source.format != destination.format)
    {
        ErrorString("Bilinear floating-point blitter is not supported for different pixel formats");
        return false;
    }
    if (IsEmpty(source) || IsEmpty(destination) || !FitsFixedPoint(source, destination))
        return false;
    PixelRowKernel kernel = pixelkernels::FloatBilinearKernel(source.format);
    if (kernel == nullptr)
        return false;
    const Stepping columns = BilinearStepping(source.width, destination.width);
    const Stepping rows = BilinearStepping(source.height, destination.height);
    for (int32_t i = 0; i < destination.height; ++i)
    {
        const uint32_t y = rows.start + uint32_t(i) * uint32_t(rows.step);
        const int32_t r0 = int32_t(y >> 16);
        const int32_t r1 = r0 + 1 < source.height ? r0 + 1 : r0;
        PixelRowJob job{};
        job.destination = destination.Row(i);
        job.source = source.Row(r0);
        job.source1 = source.Row(r1);
        job.count = uint64_t(destination.width);
        job.xStart = columns.start;
        job.xStep = columns.step;
        job.fractionFloat = float(y & 65535u) * (1.0f / 65536.0f);
        kernel(job);
    }
    return true;
}

IntRect IntersectIntRect(const IntRect& a, const IntRect& b)
{
    IntRect result;
    result.x = std::max(a.x, b.x);
    result.y = std::max(a.y, b.y);
    result.width = std::max(0, std::min(a.x + a.width, b.x + b.width) - result.x);
    result.height = std::max(0, std::min(a.y + a.height, b.y + b.height) - result.y);
    return result;
}

void BlitImagePixelsAt(const ImageView& destination, const ImageView& source, int32_t x, int32_t y)
{
    if (IsEmpty(source) || IsEmpty(destination))
        return;
    const IntRect overlap =
        IntersectIntRect({0, 0, destination.width, destination.height}, {x, y, source.width, source.height});
    if (overlap.width == 0 || overlap.height == 0)
        return;
    ImageView to, from;
    to.Init(destination.format, overlap.width, overlap.height, destination.rowBytes,
            destination.Row(overlap.y) + int64_t(overlap.x) * GetBytesPerPixel(destination.format));
    from.Init(source.format, overlap.width, overlap.height, source.rowBytes,
              source.Row(overlap.y - y) + int64_t(overlap.x - x) * GetBytesPerPixel(source.format));
    BlitImagePixels(from, to, kBlitFilterNone);
}

void ClearImagePixels(const ImageView& image, uint32_t color, uint32_t channels)
{
    if (IsEmpty(image))
        return;
    if (IsFloatOrHalf(image.format))
    {
        ErrorString("Clearing float images not supported in player");
        return;
    }
    const PixelFormatDescriptor& layout = GetPixelFormatDescriptor(image.format);
    // Line the colour channel's top bit up with the top bit of the channel's mask.
    const auto place = [color](const PixelFormatDescriptor::Channel& channel, int32_t colorTopBit)
    {
        if (channel.mask == 0)
            return 0u;
        const int32_t top = int32_t(channel.shift + channel.bits) - 1;
        const uint32_t moved = top >= colorTopBit ? color << (top - colorTopBit) : color >> (colorTopBit - top);
        return moved & channel.mask;
    };
    const uint32_t value =
        place(layout.red, 7) | place(layout.green, 15) | place(layout.blue, 23) | place(layout.alpha, 31);
    const uint32_t writeMask =
        ((channels & kClearImageColor) ? layout.red.mask | layout.green.mask | layout.blue.mask : 0u) |
        ((channels & kClearImageAlpha) ? layout.alpha.mask : 0u);
    const int32_t bytes = GetBytesPerPixel(image.format);
    if (bytes < 1 || bytes > 4)
        return;
    for (int32_t y = 0; y < image.height; ++y)
    {
        uint8_t* pixel = image.Row(y);
        for (int32_t x = 0; x < image.width; ++x, pixel += bytes)
        {
            uint32_t word = 0;
            for (int32_t b = 0; b < bytes; ++b)
                word |= uint32_t(pixel[b]) << (8 * b);
            word = (value & writeMask) | (word & ~writeMask);
            for (int32_t b = 0; b < bytes; ++b)
                pixel[b] = uint8_t(word >> (8 * b));
        }
    }
}

void FlipImagePixelsVertically(const ImageView& image)
{
    if (IsEmpty(image) || image.height == 1)
        return;
    const int32_t bytes = GetBytesPerPixel(image.format);
    const PixelFormatDescriptor& layout = GetPixelFormatDescriptor(image.format);
    if (!layout.isHalf && !layout.isFloat && (bytes < 1 || bytes > 4))
        return;
    const size_t rowLength = size_t(image.width) * size_t(bytes);
    uint8_t* top = image.Row(0);
    uint8_t* bottom = image.Row(image.height - 1);
    dynamic_array<uint8_t> keep(kMemTempAlloc);
    keep.resize(rowLength, true);
    while (top < bottom)
    {
        std::memcpy(keep.data(), top, rowLength);
        std::memcpy(top, bottom, rowLength);
        std::memcpy(bottom, keep.data(), rowLength);
        top += image.rowBytes;
        bottom -= image.rowBytes;
    }
}

int32_t GetResampleChannelCount(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatAlpha8:
        return 1;
    case kTexFormatRGB24:
    case kTexFormatBGR24:
    case kTexFormatRGBFloat:
        return 3;
    case kTexFormatRGBA32:
    case kTexFormatARGB32:
    case kTexFormatARGBFloat:
    case kTexFormatBGRA32:
    case kTexFormatRGBAFloat:
        return 4;
    default:
        return 0;
    }
}

namespace
{
void* AllocateResampleScratch(size_t size, void*)
{
    return TESSALY_MALLOC(kMemTempAlloc, size);
}

void FreeResampleScratch(void* block, void*)
{
    TESSALY_FREE(kMemTempAlloc, block);
}
} // namespace

bool ResampleImage(const ImageView& source, const ImageView& destination)
{
    const int32_t channels = GetResampleChannelCount(source.format);
    if (IsEmpty(source) || IsEmpty(destination) || channels == 0 || source.format != destination.format)
        return false;
    const bool isFloat = IsFloatTextureFormat(source.format);
    const int32_t shrinking = isFloat ? kResampleNonNegativeMitchell : kResampleMitchell;
    ResampleParams params{};
    params.input = source.data;
    params.inputWidth = source.width;
    params.inputHeight = source.height;
    params.inputStride = source.rowBytes;
    params.output = destination.data;
    params.outputWidth = destination.width;
    params.outputHeight = destination.height;
    params.outputStride = destination.rowBytes;
    params.dataType = isFloat ? kResampleFloat : kResampleUInt8;
    params.channels = channels;
    params.alphaChannel = -1;
    params.horizontalFilter = destination.width > source.width ? kResampleCubicBSpline : shrinking;
    params.verticalFilter = destination.height > source.height ? kResampleCubicBSpline : shrinking;
    params.allocator = {AllocateResampleScratch, FreeResampleScratch, nullptr};
    return ResampleImage(params) == 1;
}
