#include <algorithm>
#include <vector>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/ResolvedCopyGLES.h"
#include "Runtime/Image/ImageBlit.h"
#include "Runtime/Image/ImageView.h"

namespace readbackimagedetail
{
constexpr GLenum kOESHalfFloat = 0x8D61;

// How an image format is read: its bytes per pixel and which read formats force a conversion.
struct ReadLayout
{
    int bytesPerPixel;
    bool always;       // every read converts
    bool unlessFormat; // every read but one in `format` converts
    GLenum format;
    bool plainFormats; // reads in GL_ALPHA, GL_RGB or GL_RGBA convert
};

bool LayoutOf(int code, ReadLayout& layout)
{
    switch (code)
    {
    case kTexFormatAlpha8:
        layout = {1, false, true, GL_ALPHA, false};
        return true;
    case kTexFormatRGB24:
        layout = {3, false, true, GL_RGB, false};
        return true;
    case kTexFormatRGBA32:
        layout = {4, false, true, GL_RGBA, false};
        return true;
    case kTexFormatARGB32:
        layout = {4, false, false, 0, true};
        return true;
    case kTexFormatARGBFloat:
        layout = {16, false, false, 0, true};
        return true;
    case kTexFormatRGB565:
        layout = {2, true, false, 0, false};
        return true;
    case kTexFormatRGBAHalf:
        layout = {8, false, true, GL_RGBA, false};
        return true;
    case kTexFormatRGBAFloat:
        layout = {16, false, true, GL_RGBA, false};
        return true;
    default:
        return false;
    }
}

bool ConversionForced(const ReadLayout& layout, GLenum readFormat)
{
    if (layout.always)
        return true;
    if (layout.unlessFormat)
        return readFormat != layout.format;
    return layout.plainFormats && (readFormat == GL_ALPHA || readFormat == GL_RGB || readFormat == GL_RGBA);
}

bool IsFloatImage(int code)
{
    return code == kTexFormatARGBFloat || code == kTexFormatRGBAHalf || code == kTexFormatRGBAFloat;
}
} // namespace readbackimagedetail

using namespace readbackimagedetail;

bool GfxDeviceGLES::ReadbackImage(const ImageView& image, int x, int y, int width, int height, int destinationX,
                                  int destinationY)
{
    ReadLayout layout{};
    if (!LayoutOf(image.format, layout) || !image.data || width <= 0 || height <= 0)
        return false;
    if (m_GL.DrawsDiscarded())
        m_UndrawnReadbacks++;
    FramebufferManagerGLES* manager = Framebuffers();
    if (!manager)
        return false;
    BeginTargetPass();
    auto* source = static_cast<RenderSurfaceGLES*>(manager->BoundBinding().color[0]);
    if (!source)
        return false;
    // GL reads nothing from an incomplete framebuffer and leaves the image as it was.
    if (!m_GL.CheckFramebufferStatus(m_GL.GetFramebufferBinding(kGLFramebufferDraw)))
    {
        ErrorString("Cannot read pixels: the render target's framebuffer is incomplete");
        return false;
    }

    // Only what is on the target and in the image is read: GL leaves pixels outside the framebuffer
    // undefined, and a rectangle past the image would write past its memory.
    const int64_t left = std::max<int64_t>({x, 0, int64_t(x) - destinationX});
    const int64_t bottom = std::max<int64_t>({y, 0, int64_t(y) - destinationY});
    const int64_t right =
        std::min<int64_t>({int64_t(x) + width, source->width, int64_t(x) + image.width - destinationX});
    const int64_t top =
        std::min<int64_t>({int64_t(y) + height, source->height, int64_t(y) + image.height - destinationY});
    if (left >= right || bottom >= top)
        return false;
    const int readX = int(left);
    const int readY = int(bottom);
    const int readWidth = int(right - left);
    const int readHeight = int(top - bottom);
    const int toX = destinationX + int(left - x);
    const int toY = destinationY + int(bottom - y);

    const PerContextNameGLES savedRead = m_GL.GetFramebufferBinding(kGLFramebufferRead);
    const PerContextNameGLES savedDraw = m_GL.GetFramebufferBinding(kGLFramebufferDraw);
    m_GL.BindFramebuffer(kGLFramebufferRead, savedDraw);
    RenderSurfaceGLES other = *source;
    if (other.formatRow == 0 && !other.isBackBuffer)
        other.formatRow = int32_t(kGLRowRGBA8);
    RenderSurfaceGLES* copy = MakeResolvedCopy(*this, *manager, *source, other);

    GLenum readFormat = GL_RGBA;
    GLenum readType = GL_UNSIGNED_BYTE;
    if (IsFloatImage(image.format))
        readType = m_GL.Level() == kGLESLevelES20 ? kOESHalfFloat : GL_HALF_FLOAT;
    if (GetGraphicsCapsGLES().canQueryReadFormat)
    {
        GLint format = 0;
        GLint type = 0;
        glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &format);
        glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &type);
        readFormat = GLenum(format);
        readType = GLenum(type);
    }

    uint8_t* destination = image.Row(toY) + int64_t(toX) * layout.bytesPerPixel;
    const GLFormatDescGLES* imageRow = nullptr;
    if (image.format != kTexFormatARGB32)
    {
        const uint32_t row = m_GL.Tables().TextureFormatRow(image.format, false);
        if (row < uint32_t(kGLFormatRowCount))
            imageRow = &m_GL.Tables().FormatDesc(row);
    }
    // A direct read also needs the image's rows packed as GL writes them.
    const bool direct = imageRow && imageRow->externalFormat == readFormat && imageRow->type == readType &&
                        image.width == readWidth && !ConversionForced(layout, readFormat) &&
                        image.rowBytes == readWidth * layout.bytesPerPixel;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (direct)
    {
        glReadPixels(readX, readY, readWidth, readHeight, readFormat, readType, destination);
    }
    else
    {
        const bool floatRead = readType == GL_FLOAT || readType == GL_HALF_FLOAT || readType == kOESHalfFloat;
        const TextureFormat bufferFormat =
            floatRead && IsFloatImage(image.format) ? kTexFormatRGBAFloat : kTexFormatRGBA32;
        const int bufferPixel = bufferFormat == kTexFormatRGBAFloat ? 16 : 4;
        std::vector<uint8_t> buffer(size_t(readWidth) * size_t(readHeight) * size_t(bufferPixel));
        glReadPixels(readX, readY, readWidth, readHeight, GL_RGBA,
                     bufferFormat == kTexFormatRGBAFloat ? GL_FLOAT : GL_UNSIGNED_BYTE, buffer.data());
        ImageView from;
        from.Init(bufferFormat, readWidth, readHeight, readWidth * bufferPixel, buffer.data());
        ImageView to;
        to.Init(image.format, readWidth, readHeight, image.rowBytes, destination);
        BlitImagePixels(from, to, kBlitFilterNone);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 4);

    EndResolvedCopy(*this, *manager, savedDraw, copy);
    m_GL.BindFramebuffer(kGLFramebufferRead, savedRead);
    return true;
}
