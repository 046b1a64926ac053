#include "Runtime/GfxDevice/opengles/TextureUploadGLES.h"

#include <algorithm>
#include <vector>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/TextureRecordGLES.h"
#include "Runtime/Image/ImageBlit.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Image/TextureFormatUtilities.h"

namespace
{
bool IsCompressedFormat(int32_t format)
{
    return IsCompressedTextureFormat(TextureFormat(format));
}

int64_t ImageSizeBytesGLES(int32_t width, int32_t height, int32_t format)
{
    return ComputeImageSize(width, height, TextureFormat(format));
}

// Converts whole images between two uncompressed formats; false when the pair has no conversion.
bool ConvertSlices(int32_t sourceFormat, int32_t destinationFormat, int32_t width, int32_t height, int32_t sliceCount,
                   const uint8_t* source, uint8_t* destination)
{
    const int64_t sourceRow = GetRowBytesFromWidthAndFormat(width, TextureFormat(sourceFormat));
    const int64_t destinationRow = GetRowBytesFromWidthAndFormat(width, TextureFormat(destinationFormat));
    for (int32_t slice = 0; slice < sliceCount; ++slice)
    {
        ImageView from, to;
        // The blit only reads its source view.
        from.Init(TextureFormat(sourceFormat), width, height, int32_t(sourceRow),
                  const_cast<uint8_t*>(source + slice * sourceRow * height));
        to.Init(TextureFormat(destinationFormat), width, height, int32_t(destinationRow),
                destination + slice * destinationRow * height);
        if (!BlitImagePixels(from, to, kBlitFilterNone))
            return false;
    }
    return true;
}
} // namespace

int32_t UploadFormatFor(const GraphicsCaps& caps, const GraphicsCapsGLES& gles, int32_t format)
{
    const auto supported = [&caps](int32_t code)
    { return code >= 0 && code < kTextureFormatCount && caps.supportsTextureFormat[code]; };
    if (IsCompressedFormat(format) && !supported(format))
        return format == kTexFormatBC6H && supported(kTexFormatRGBAHalf) ? kTexFormatRGBAHalf : kTexFormatRGBA32;
    if (gles.textureSwizzleLevel != 2 && !gles.isES && format == kTexFormatAlpha8)
        return kTexFormatRGBA32;
    switch (format)
    {
    case kTexFormatARGB4444:
        return kTexFormatRGBA4444;
    case kTexFormatARGB32:
        return kTexFormatRGBA32;
    case kTexFormatARGBFloat:
        return supported(kTexFormatARGBFloat)   ? kTexFormatARGBFloat
               : supported(kTexFormatRGBAFloat) ? kTexFormatRGBAFloat
                                                : kTexFormatRGBA32;
    case kTexFormatBGR24:
        return kTexFormatRGB24;
    case kTexFormatBGRA32:
        return supported(kTexFormatBGRA32) ? kTexFormatBGRA32 : kTexFormatRGBA32;
    default:
        return format;
    }
}

int64_t UploadTextureLevels(GLWrapperGLES& gl, TextureRecordGLES& record, int32_t format, const uint8_t* data,
                            int64_t dataSize, int64_t imageStride, int32_t width, int32_t height, int32_t depth,
                            int32_t mipCount, bool sRGB)
{
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    const GLEnumTablesGLES& tables = gl.Tables();
    const int32_t uploadFormat = UploadFormatFor(*GraphicsCapsInstance(), gles, format);
    const bool decompress = IsCompressedFormat(format) && uploadFormat != format;
    if (decompress)
        PrintDecompressionWarning(TextureFormat(format));
    if (ImageSizeBytesGLES(width, height, format) == 0 || width <= 0 || height <= 0 || depth <= 0 || !data)
        return 0;

    const uint32_t uploadRow = tables.TextureFormatRow(uploadFormat, sRGB);
    gl.ActivateTextureUnit(0);
    gl.BindTexture(record.name, record.dimension);
    if (gles.textureSwizzleLevel == 2 && (format == kTexFormatAlpha8 || format == kTexFormatBGR24 ||
                                          format == kTexFormatR16 || format == kTexFormatBGRA32))
        gl.TextureSwizzle(record.dimension, int(tables.FormatDesc(uploadRow).swizzle));

    const bool arrays = record.dimension == kTexDim2DArray || record.dimension == kTexDimCubeArray;
    const int32_t images = arrays ? depth : record.dimension == kTexDimCube ? 6 : 1;
    const int32_t levelDepth = record.dimension == kTexDim3D ? depth : 1;
    record.formatRow = int32_t(uploadRow);
    record.width = width;
    record.height = height;
    record.depth = record.dimension == kTexDimCube ? 6 : depth;
    if (arrays || (tables.FormatDesc(uploadRow).flags & kGLFormatImmutableStorage) != 0)
        mipCount = gl.TextureStorage(record.name, record.dimension, uploadRow, mipCount, width, height,
                                     arrays ? depth : levelDepth);
    record.mipCount = mipCount;

    const bool convert = uploadFormat != format;
    std::vector<uint8_t> converted;
    if (convert)
        converted.resize(size_t(ImageSizeBytesGLES(width, height, uploadFormat) * levelDepth));

    int64_t uploaded = 0;
    bool reportedUndecodable = false;
    const uint8_t* const end = data + dataSize;
    for (int32_t image = 0; image < images; ++image)
    {
        const uint8_t* source = data + image * imageStride;
        for (int32_t level = 0; level < mipCount; ++level)
        {
            const int32_t w = std::max(1, width >> level);
            const int32_t h = std::max(1, height >> level);
            const int32_t d = arrays ? 1 : std::max(1, levelDepth >> level);
            const int64_t sourceBytes = ImageSizeBytesGLES(w, h, format) * d;
            // Data shorter than its levels: the rest stays as the storage was made.
            if (source < data || sourceBytes > end - source)
                return uploaded;
            const uint8_t* pixels = source;
            if (decompress)
            {
                const int64_t sliceBytes = ImageSizeBytesGLES(w, h, format);
                for (int32_t slice = 0; slice < d; ++slice)
                {
                    uint8_t* into = converted.data() + slice * ImageSizeBytesGLES(w, h, uploadFormat);
                    if (!DecompressNativeTextureFormat(TextureFormat(format), TextureFormat(uploadFormat), w, h,
                                                       source + slice * sliceBytes, size_t(sliceBytes), w, h, into))
                    {
                        // The storage is still filled, black and transparent, so that sampling it reads
                        // defined values.
                        std::fill_n(into, ImageSizeBytesGLES(w, h, uploadFormat), uint8_t(0));
                        if (!reportedUndecodable)
                            ErrorString(FormatToString(
                                            "Texture format %d cannot be decompressed: the texture stays black", format)
                                            .c_str());
                        reportedUndecodable = true;
                    }
                }
                pixels = converted.data();
            }
            else if (convert)
            {
                if (!ConvertSlices(format, uploadFormat, w, h, d, source, converted.data()))
                {
                    ErrorString(FormatToString("Texture format %d cannot be converted for upload", format).c_str());
                    return uploaded;
                }
                pixels = converted.data();
            }
            const int64_t uploadBytes = ImageSizeBytesGLES(w, h, uploadFormat) * d;
            gl.UploadTexture(record.name, record.dimension, image, uploadRow, level, w, h, d, int(uploadBytes), pixels);
            uploaded += uploadBytes;
            source += sourceBytes;
        }
    }
    return uploaded;
}

void UploadTextureRegionConverted(GLWrapperGLES& gl, const TextureRecordGLES& record, int32_t format,
                                  const uint8_t* data, int64_t dataSize, int32_t mip, int32_t x, int32_t y,
                                  int32_t width, int32_t height, bool sRGB)
{
    const int32_t uploadFormat = UploadFormatFor(*GraphicsCapsInstance(), GetGraphicsCapsGLES(), format);
    const int64_t sourceBytes = ImageSizeBytesGLES(width, height, format);
    if (!data || sourceBytes == 0 || sourceBytes > dataSize || x < 0 || y < 0 || mip < 0)
        return;
    gl.ActivateTextureUnit(0);
    gl.BindTexture(record.name, record.dimension);
    const uint32_t uploadRow = gl.Tables().TextureFormatRow(uploadFormat, sRGB);
    if (uploadFormat == format)
    {
        gl.UploadTextureRegion(record.name, kTexDim2D, uploadRow, mip, x, y, 0, width, height, 1, int(sourceBytes),
                               data);
        return;
    }
    const int32_t m = GetMinimumCompressedLevelSize(TextureFormat(format));
    std::vector<uint8_t> converted(size_t(ImageSizeBytesGLES(std::max(width, m), std::max(height, m), uploadFormat)));
    if (!ConvertSlices(format, uploadFormat, width, height, 1, data, converted.data()))
    {
        ErrorString(FormatToString("Texture format %d cannot be converted for upload", format).c_str());
        return;
    }
    gl.UploadTextureRegion(record.name, kTexDim2D, uploadRow, mip, x, y, 0, width, height, 1,
                           int(ImageSizeBytesGLES(width, height, uploadFormat)), converted.data());
}
