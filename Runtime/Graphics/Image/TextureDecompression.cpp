#include "Runtime/Graphics/Image/TextureDecompression.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Image/ETCDecoder.h"
#include "Runtime/Graphics/Image/PVRTCDecoder.h"
#include "Runtime/Graphics/Image/TextureFormatUtilities.h"

namespace
{
const char* FamilyName(TextureFormat format)
{
    if (format >= kTexFormatDXT1 && format <= kTexFormatDXT5)
        return "DXT";
    if (format >= kTexFormatPVRTCRGB2 && format <= kTexFormatPVRTCRGBA4)
        return "PVRTC";
    if (format == kTexFormatETCRGB4)
        return "ETC";
    if (format == kTexFormatATCRGB4 || format == kTexFormatATCRGBA8)
        return "ATC";
    if (format >= kTexFormatEACR && format <= kTexFormatEACRGSigned)
        return "EAC";
    if (format >= kTexFormatETC2RGB && format <= kTexFormatETC2RGBA8)
        return "ETC2";
    if (format >= kTexFormatASTCRGB4x4 && format <= kTexFormatASTCRGBA12x12)
        return "ASTC";
    if (format == kTexFormatBC6H || format == kTexFormatBC7)
        return "BC6H/BC7";
    if (format == kTexFormatBC4 || format == kTexFormatBC5)
        return "BC4/BC5";
    if (format == kTexFormatDXT1Crunched || format == kTexFormatDXT5Crunched)
        return "Crunch";
    return nullptr;
}
} // namespace

bool IsCompressedFormatUnsupported(TextureFormat format)
{
    const GraphicsCaps* caps = GraphicsCapsInstance();
    return IsCompressedTextureFormat(format) && caps && !caps->supportsTextureFormat[format];
}

void PrintDecompressionWarning(TextureFormat format)
{
    if (const char* family = FamilyName(format))
        PrintToConsole("WARNING: %s texture format is not supported, decompressing texture\n", family);
    else
        PrintToConsole("WARNING: Compressed texture format (%d) is not supported, decompressing texture\n",
                       int(format));
}

bool DecompressNativeTextureFormat(TextureFormat format, TextureFormat, int32_t width, int32_t height,
                                   const uint8_t* source, size_t sourceSize, int32_t destinationRowPixels,
                                   int32_t destinationRows, uint8_t* destination)
{
    if (!source || !destination || width <= 0 || height <= 0 || destinationRowPixels <= 0 || destinationRows <= 0)
        return false;
    switch (format)
    {
    case kTexFormatPVRTCRGB2:
    case kTexFormatPVRTCRGBA2:
    case kTexFormatPVRTCRGB4:
    case kTexFormatPVRTCRGBA4:
        return DecodePVRTC(source, sourceSize, width, height, format <= kTexFormatPVRTCRGBA2, destination,
                           destinationRowPixels, destinationRows);
    case kTexFormatETCRGB4:
    case kTexFormatETC2RGB:
    case kTexFormatETC2RGBA1:
    case kTexFormatETC2RGBA8:
    {
        if (int64_t(sourceSize) < ImageSizeBytes(width, height, format))
            return false;
        if (format == kTexFormatETC2RGBA8)
            DecodeETC2RGBA8(destination, source, width, height, destinationRowPixels, destinationRows);
        else if (format == kTexFormatETC2RGBA1)
            DecodeETC2RGBA1(destination, source, width, height, destinationRowPixels, destinationRows);
        else
            DecodeETCRGB(destination, source, width, height, destinationRowPixels, destinationRows);
        return true;
    }
    default:
        // DXT, ATC, EAC, BC4-BC7 and crunched data have no decoder here, and ASTC needs a decoder kit
        // this system does not have.
        return false;
    }
}
