// Texture2D's reads and writes of its CPU copy, read-back into it and encoding.
#include <algorithm>
#include <cstdio>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/ImageBlit.h"
#include "Runtime/Image/ImagePixels.h"
#include "Runtime/Image/JPEGEncoding.h"
#include "Runtime/Image/PNGEncoding.h"
#include "Runtime/Image/PixelAccess.h"
#include "Runtime/Image/TextureFormatUtilities.h"

namespace
{
const ColorRGBAf kWhite(1, 1, 1, 1);

// Level mip of one image of the CPU copy as stored, compressed or not, and its size; null when the
// copy does not hold that level (a streamed texture keeps no bytes).
const uint8_t* LevelPixels(const SharedTextureData& data, int32_t image, int32_t mip, int32_t& width, int32_t& height)
{
    if (mip < 0 || mip > 30 || image < 0)
        return nullptr;
    width = std::max(1, data.GetWidth() >> mip);
    height = std::max(1, data.GetHeight() >> mip);
    const int64_t offset = int64_t(image) * data.GetImageSize() +
                           ComputeMipChainSize(data.GetWidth(), data.GetHeight(), data.GetFormat(), mip);
    if (data.GetDataSize() == 0 ||
        offset + ComputeImageSize(width, height, data.GetFormat()) > int64_t(data.GetDataSize()))
        return nullptr;
    return data.GetData() + offset;
}

bool IsReadPixelsFormatSupported(int32_t format)
{
    switch (format)
    {
    case kTexFormatRGB24:
    case kTexFormatRGBA32:
    case kTexFormatARGB32:
    case kTexFormatARGBFloat:
    case kTexFormatRGBAHalf:
    case kTexFormatRGBAFloat:
        return true;
    case kTexFormatAlpha8:
    {
        const GfxDeviceRenderer renderer = GfxDeviceInstance()->GetRenderer();
        return renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES3x ||
               renderer == kGfxRendererMetal;
    }
    default:
        return false;
    }
}

// "... (valid values are 0 - %d", left open as the message has always been.
void ReportUndefinedImage(const Texture2D& texture, const char* operation, int32_t imageCount)
{
    char message[128];
    std::snprintf(message, sizeof(message), "%s called on an undefined image (valid values are 0 - %d", operation,
                  imageCount - 1);
    ErrorStringObject(message, texture.GetInstanceID());
}
} // namespace

bool Texture2D::CheckPixelAccess()
{
    if (m_TexData != nullptr && m_TexData->GetWidth() != 0 && m_TexData->GetHeight() != 0)
        return true;
    char message[320];
    PixelAccessProblem problem;
    if (m_TexData != nullptr)
    {
        problem = kProblemDegenerate;
        std::snprintf(message, sizeof(message), "Texture '%s' is degenerate (dimensions %dx%d)", GetName(),
                      m_TexData->GetWidth(), m_TexData->GetHeight());
    }
    else if (m_IsReadable)
    {
        problem = kProblemNoData;
        std::snprintf(message, sizeof(message), "Texture '%s' has no data", GetName());
    }
    else
    {
        problem = kProblemNotReadable;
        std::snprintf(message, sizeof(message),
                      "Texture '%s' is not readable, the texture memory can not be accessed from scripts. You can make "
                      "the texture readable in the Texture Import Settings.",
                      GetName());
    }
    if ((m_ReportedProblems & problem) == 0)
    {
        m_ReportedProblems |= problem;
        ErrorStringObject(message, GetInstanceID());
    }
    return false;
}

void Texture2D::SetPixel(int32_t image, int32_t x, int32_t y, const ColorRGBAf& color)
{
    if (!CheckPixelAccess())
        return;
    if (image < 0 || image >= m_TexData->GetImageCount())
    {
        ReportUndefinedImage(*this, "SetPixel", m_TexData->GetImageCount());
        return;
    }
    ImageView view;
    if (!GetImageView(view, image, 0))
    {
        ErrorStringObject(IsCompressedTextureFormat(m_TexData->GetFormat()) ? kUnsupportedPixelStoreMessage
                                                                            : "Unable to retrieve image reference",
                          GetInstanceID());
        return;
    }
    view.SetPixel(x, y, m_TextureSettings.m_WrapMode != 0, color);
}

void Texture2D::SetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, int32_t colorCount,
                          const ColorRGBAf* colors, int32_t mip, int32_t image)
{
    if (blockWidth == 0 || blockHeight == 0 || !CheckPixelAccess())
        return;
    if (mip < 0 || mip >= m_TexData->GetMipCount())
    {
        ErrorStringObject("Invalid mip level", GetInstanceID());
        return;
    }
    if (image < 0 || image >= m_TexData->GetImageCount())
    {
        ReportUndefinedImage(*this, "SetPixels", m_TexData->GetImageCount());
        return;
    }
    ImageView view;
    if (!GetImageView(view, image, mip))
    {
        ErrorStringObject(IsCompressedTextureFormat(m_TexData->GetFormat()) ? kUnsupportedPixelStoreMessage
                                                                            : "Unable to retrieve image reference",
                          GetInstanceID());
        return;
    }
    // Levels are packed, so the view's rows are its width apart.
    SetImagePixels(view.data, view.width, view.height, view.format, x, y, blockWidth, blockHeight, colorCount, colors);
}

bool Texture2D::GetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, int32_t mip,
                          ColorRGBAf* colors, int32_t image)
{
    if (blockWidth == 0 || blockHeight == 0)
        return true;
    if (!CheckPixelAccess())
        return false;
    if (mip < 0 || mip >= m_TexData->GetMipCount())
    {
        ErrorStringObject("Invalid mip level", GetInstanceID());
        return false;
    }
    if (image < 0 || image >= m_TexData->GetImageCount())
    {
        ReportUndefinedImage(*this, "GetPixels", m_TexData->GetImageCount());
        return false;
    }
    int32_t width = 0;
    int32_t height = 0;
    const uint8_t* pixels = LevelPixels(*m_TexData, image, mip, width, height);
    if (pixels == nullptr)
    {
        ErrorStringObject("Unable to retrieve image reference", GetInstanceID());
        return false;
    }
    // Compressed levels are decoded block by block where the format allows it.
    return GetImagePixels(pixels, width, height, m_TexData->GetFormat(), x, y, blockWidth, blockHeight, colors);
}

bool Texture2D::GetPixelsRGBA8(int32_t mip, ColorRGBA32* colors, int32_t count)
{
    if (!CheckPixelAccess())
        return false;
    const int32_t width = std::max(1, m_TexData->GetWidth() >> mip);
    const int32_t height = std::max(1, m_TexData->GetHeight() >> mip);
    if (mip < 0 || mip >= m_TexData->GetMipCount() || int64_t(count) != int64_t(width) * height)
        return false;
    ImageView destination;
    destination.Init(kTexFormatRGBA32, width, height, width * 4, colors);
    ImageView source;
    if (GetImageView(source, 0, mip))
        return BlitImagePixels(source, destination, kBlitFilterNone);
    return m_TexData->ExtractImage(destination, kBlitFilterNone, mip > 0, 0);
}

ColorRGBAf Texture2D::GetPixelBilinear(int32_t image, float u, float v)
{
    if (!CheckPixelAccess())
        return kWhite;
    if (image < 0 || image >= m_TexData->GetImageCount())
    {
        ReportUndefinedImage(*this, "GetPixelBilinear", m_TexData->GetImageCount());
        return kWhite;
    }
    int32_t width = 0;
    int32_t height = 0;
    const uint8_t* pixels = LevelPixels(*m_TexData, image, 0, width, height);
    if (pixels == nullptr)
    {
        ErrorStringObject("Unable to retrieve image reference", GetInstanceID());
        return kWhite;
    }
    return GetImagePixelBilinear(pixels, width, height, m_TexData->GetFormat(), m_TextureSettings.m_WrapMode != 0, u,
                                 v);
}

void Texture2D::ReadPixels(int32_t image, int32_t rectX, int32_t rectY, int32_t rectWidth, int32_t rectHeight,
                           int32_t destX, int32_t destY, bool flipFlag, bool recalculateMipMaps)
{
    if (!CheckPixelAccess() || !HasGfxDevice())
        return;
    GfxDevice& device = *GfxDeviceInstance();
    if (destX < 0 || destY < 0 || destX >= m_Width || destY >= m_Height)
    {
        ErrorStringObject("Trying to read pixels out of bounds", GetInstanceID());
        return;
    }
    if (rectWidth < 0 || rectHeight < 0)
    {
        ErrorStringObject("Negative read pixels rectangle width|height", GetInstanceID());
        return;
    }
    const RenderSurfaceBase* target = device.GetActiveColorSurface(0);
    if (!device.IsInsideFrame() && target != nullptr && target->isBackBuffer != 0)
        ErrorStringObject("ReadPixels was called to read pixels from system frame buffer, while not inside drawing "
                          "frame.",
                          GetInstanceID());
    if (image < 0 || image >= m_TexData->GetImageCount())
    {
        char message[128];
        std::snprintf(message, sizeof(message), "ReadPixels called on undefined image %d (valid values are 0 - %d",
                      image, m_TexData->GetImageCount() - 1);
        ErrorStringObject(message, GetInstanceID());
        return;
    }
    if (!IsReadPixelsFormatSupported(m_TexData->GetFormat()))
    {
        ErrorStringObject("Unsupported texture format for ReadPixels - needs to be RGBA32, ARGB32, RGB24, RGBAFloat or "
                          "RGBAHalf",
                          GetInstanceID());
        return;
    }
    ImageView view;
    if (!GetImageView(view, image, 0))
    {
        ErrorStringObject("Unable to retrieve image reference", GetInstanceID());
        return;
    }
    if (rectX < 0)
    {
        rectWidth += rectX;
        rectX = 0;
    }
    if (rectY < 0)
    {
        rectHeight += rectY;
        rectY = 0;
    }
    rectWidth = std::min(rectWidth, view.width - destX);
    rectHeight = std::min(rectHeight, view.height - destY);
    if (rectWidth <= 0 || rectHeight <= 0)
        return;
    device.ReadbackImage(view, rectX, rectY, rectWidth, rectHeight, destX, destY);
    if (flipFlag)
    {
        ImageView written;
        written.Init(view.format, rectWidth, rectHeight, view.rowBytes,
                     view.Row(destY) + int64_t(destX) * GetBytesPerPixel(view.format));
        FlipImagePixelsVertically(written);
    }
    if (recalculateMipMaps && ((m_CreationFlags & kMipMapsRequested) != 0 || HasMipMap()))
        RebuildMipMap();
}

bool Texture2D::EncodeTo(dynamic_array<uint8_t>& out, int32_t kind, int32_t quality)
{
    if (!CheckPixelAccess())
        return false;
    if (IsCompressedTextureFormat(m_TexData->GetFormat()))
    {
        ErrorStringObject(kUnsupportedPixelStoreMessage, GetInstanceID());
        return false;
    }
    ImageView view;
    if (!GetImageView(view, 0, 0))
    {
        ErrorStringObject("Unable to retrieve image reference", GetInstanceID());
        return false;
    }
    bool encoded = false;
    if (kind == kEncodePNG)
        encoded = EncodeImageToPNG(view, out);
    else if (kind == kEncodeJPG)
        encoded = EncodeImageToJPG(view, out, quality);
    if (!encoded)
    {
        char message[64];
        std::snprintf(message, sizeof(message), "Failed to encode to %s", kind == kEncodeJPG ? "JPG" : "PNG");
        ErrorString(message);
    }
    return encoded;
}
