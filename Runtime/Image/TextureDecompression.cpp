#include "Runtime/Image/TextureDecompression.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "Platform/ASTC/ASTCKit.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Image/ETCDecoder.h"
#include "Runtime/Image/PVRTCDecoder.h"
#include "Runtime/Image/TextureFormatUtilities.h"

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
    if (IsASTCTextureFormat(format))
        return "ASTC";
    if (format == kTexFormatBC6H || format == kTexFormatBC7)
        return "BC6H/BC7";
    if (format == kTexFormatBC4 || format == kTexFormatBC5)
        return "BC4/BC5";
    if (format == kTexFormatDXT1Crunched || format == kTexFormatDXT5Crunched)
        return "Crunch";
    return nullptr;
}
void PrintASTCInternalError(const char* file, int line)
{
    PrintToConsole("ASTCenc: Internal error: File=%s Line=%d\n", file, line);
}

void EnsureASTCTables()
{
    static std::atomic<bool> s_Ready{false};
    static std::mutex s_Mutex;
    if (s_Ready.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> lock(s_Mutex);
    if (s_Ready.load(std::memory_order_relaxed))
        return;
    astc::SetInternalErrorHandler(PrintASTCInternalError);
    astc::BuildQuantizationTables();
    astc::BuildBlockModeTable();
    s_Ready.store(true, std::memory_order_release);
}

// Decodes block by block through the kit's full-size image, then copies the rows that fit out.
bool DecodeASTC(int32_t edge, int32_t width, int32_t height, const uint8_t* source, int32_t destinationRowPixels,
                int32_t destinationRows, uint8_t* destination)
{
    EnsureASTCTables();
    std::unique_ptr<astc::Image> image = astc::AllocateImage(8, width, height, 1, 0);
    if (!image)
        return false;
    astc::InitializeImage(*image);
    const astc::BlockSize size{edge, edge, 1};
    const int32_t blocksX = (width + edge - 1) / edge;
    const int32_t blocksY = (height + edge - 1) / edge;
    astc::SymbolicBlock symbolic;
    astc::ImageBlock texels;
    for (int32_t r = 0; r < blocksY; ++r)
        for (int32_t c = 0; c < blocksX; ++c)
        {
            astc::PhysicalToSymbolic(size, source + (int64_t(r) * blocksX + c) * 16, symbolic);
            astc::DecompressSymbolicBlock(astc::DecodeMode::kLDR, size, c * edge, r * edge, 0, symbolic, texels);
            astc::WriteImageBlock(*image, texels, size, c * edge, r * edge, 0, {0, 1, 2, 3});
        }
    const int32_t columns = std::min(width, destinationRowPixels);
    for (int32_t y = 0; y < std::min(height, destinationRows); ++y)
        std::copy_n(&image->data[size_t(y) * width * 4], size_t(columns) * 4,
                    destination + int64_t(y) * destinationRowPixels * 4);
    return true;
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
        if (int64_t(sourceSize) < ComputeImageSize(width, height, format))
            return false;
        if (format == kTexFormatETC2RGBA8)
            DecodeETC2RGBA8(destination, source, width, height, destinationRowPixels, destinationRows);
        else if (format == kTexFormatETC2RGBA1)
            DecodeETC2RGBA1(destination, source, width, height, destinationRowPixels, destinationRows);
        else
            DecodeETC2RGB(destination, source, width, height, destinationRowPixels, destinationRows);
        return true;
    }
    default:
        if (IsASTCTextureFormat(format))
        {
            if (int64_t(sourceSize) < ComputeImageSize(width, height, format))
                return false;
            return DecodeASTC(ASTCBlockEdge(format), width, height, source, destinationRowPixels, destinationRows,
                              destination);
        }
        // DXT, ATC, EAC, BC4-BC7 and crunched data have no decoder here.
        return false;
    }
}
