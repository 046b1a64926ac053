#include "Platform/Metal/GpuExecution.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/Metal/Rasterizer.h"

namespace mtl
{
namespace
{
// The image of its level an attachment renders into, with that level's size: every write into the
// image is placed and bounded by these, never by the texture's first level.
struct AttachmentImage
{
    std::uint8_t* data;
    std::uint32_t width;
    std::uint32_t height;
};

template <typename Attachment> AttachmentImage ImageOf(const Attachment& attachment)
{
    Texture& texture = *attachment.texture;
    const std::uint32_t level = std::min(attachment.level, texture.MipmapLevelCount() - 1);
    return {texture.ImageData(level, texture.Type() == TextureType::k3D ? attachment.depthPlane : attachment.slice),
            texture.LevelWidth(level), texture.LevelHeight(level)};
}

// Writes count copies of a sample from out on: the first copied in, then the filled part doubled up to
// a few KiB that stay in the first-level cache, and that block copied on. A screen-sized image is about
// a thousand copies rather than a call a sample.
void FillRepeated(std::uint8_t* out, const std::uint8_t* sample, std::size_t bytes, std::size_t count)
{
    if (count == 0)
        return;
    constexpr std::size_t kBlockBytes = 4096;
    std::memcpy(out, sample, bytes);
    const std::size_t total = bytes * count;
    std::size_t block = bytes;
    for (std::size_t filled = bytes; filled < total;)
    {
        const std::size_t step = std::min(block, total - filled);
        std::memcpy(out + filled, out, step);
        filled += step;
        if (block < kBlockBytes)
            block = filled;
    }
}

template <typename Attachment> void FillAttachment(const Attachment& attachment, const std::uint8_t* sample)
{
    const Texture& texture = *attachment.texture;
    const AttachmentImage image = ImageOf(attachment);
    FillRepeated(image.data, sample, texture.BytesPerSample(),
                 std::size_t(image.width) * image.height * texture.SampleCount());
}

void ClearAttachments(const RenderPassDescriptor& pass)
{
    for (const ColorAttachment& color : pass.colorAttachments)
    {
        if (!color.texture || color.loadAction != LoadAction::kClear || !IsColorFormat(color.texture->Format()))
            continue;
        std::uint8_t sample[4];
        EncodeColor(color.texture->Format(), color.clearColor, sample);
        FillAttachment(color, sample);
    }
    if (pass.depthAttachment.texture && pass.depthAttachment.loadAction == LoadAction::kClear)
    {
        const float depth = static_cast<float>(pass.depthAttachment.clearDepth);
        std::uint8_t sample[4];
        std::memcpy(sample, &depth, sizeof depth);
        FillAttachment(pass.depthAttachment, sample);
    }
    if (pass.stencilAttachment.texture && pass.stencilAttachment.loadAction == LoadAction::kClear)
    {
        const std::uint8_t sample = static_cast<std::uint8_t>(pass.stencilAttachment.clearStencil);
        FillAttachment(pass.stencilAttachment, &sample);
    }
}

Color Lerp(const Color& a, const Color& b, double t)
{
    return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t, a.blue + (b.blue - a.blue) * t,
            a.alpha + (b.alpha - a.alpha) * t};
}

Color Texel(const Texture& texture, std::int64_t x, std::int64_t y)
{
    x = std::clamp<std::int64_t>(x, 0, texture.Width() - 1);
    y = std::clamp<std::int64_t>(y, 0, texture.Height() - 1);
    return DecodeColor(texture.Format(), texture.LevelData(0) + (std::size_t(y) * texture.Width() + x) * 4);
}

Color Sample(const Texture& texture, SamplerFilter filter, double u, double v)
{
    const double x = u * texture.Width() - 0.5;
    const double y = v * texture.Height() - 0.5;
    if (filter == SamplerFilter::kNearest)
        return Texel(texture, std::int64_t(std::floor(x + 0.5)), std::int64_t(std::floor(y + 0.5)));
    const double x0 = std::floor(x);
    const double y0 = std::floor(y);
    const auto ix = std::int64_t(x0);
    const auto iy = std::int64_t(y0);
    const Color top = Lerp(Texel(texture, ix, iy), Texel(texture, ix + 1, iy), x - x0);
    const Color bottom = Lerp(Texel(texture, ix, iy + 1), Texel(texture, ix + 1, iy + 1), x - x0);
    return Lerp(top, bottom, y - y0);
}

// A draw whose fragment function returns its texture's sample: the texture stretched over the viewport.
bool RunCopyDraw(const RenderPassDescriptor& pass, const DrawCommand& draw, std::string* error)
{
    const ColorAttachment& target = pass.colorAttachments[0];
    const std::shared_ptr<Texture>& source = draw.fragmentTextures[0];
    if (!target.texture || !source)
        return true;
    if (!IsColorFormat(source->Format()) || source->SampleCount() != 1 || !IsColorFormat(target.texture->Format()))
    {
        *error = "a copy draw needs a single-sample colour texture and a colour target";
        return false;
    }
    Texture& out = *target.texture;
    const double vx = draw.viewport.originX, vy = draw.viewport.originY;
    const double vw = draw.viewport.width, vh = draw.viewport.height;
    if (vw <= 0.0 || vh <= 0.0)
        return true;
    double left = std::max(0.0, vx), top = std::max(0.0, vy);
    const AttachmentImage image = ImageOf(target);
    double right = std::min<double>(image.width, vx + vw);
    double bottom = std::min<double>(image.height, vy + vh);
    if (draw.scissorSet)
    {
        left = std::max<double>(left, draw.scissor.x);
        top = std::max<double>(top, draw.scissor.y);
        right = std::min<double>(right, double(draw.scissor.x) + draw.scissor.width);
        bottom = std::min<double>(bottom, double(draw.scissor.y) + draw.scissor.height);
    }
    const SamplerFilter filter = draw.fragmentSamplers[0]
                                     ? draw.fragmentSamplers[0]->Descriptor().magFilter
                                     : draw.pipeline->Descriptor().fragmentFunction->InlineFilter();
    const std::uint32_t samples = out.SampleCount();
    const PixelFormat format = out.Format();
    for (auto y = std::int64_t(std::ceil(top - 0.5)); y + 0.5 < bottom; ++y)
    {
        for (auto x = std::int64_t(std::ceil(left - 0.5)); x + 0.5 < right; ++x)
        {
            std::uint8_t encoded[4];
            EncodeColor(format, Sample(*source, filter, (x + 0.5 - vx) / vw, (y + 0.5 - vy) / vh), encoded);
            std::uint8_t* pixel = image.data + (std::size_t(y) * image.width + x) * samples * 4;
            for (std::uint32_t s = 0; s < samples; ++s)
                std::memcpy(pixel + s * 4, encoded, 4);
        }
    }
    return true;
}

// Reads components of one vertex attribute as floats; false when the attribute or its buffer is absent.
bool ReadAttribute(const DrawCommand& draw, int attribute, std::uint32_t vertex, float out[4])
{
    const VertexDescriptor& vd = draw.pipeline->Descriptor().vertexDescriptor;
    const VertexAttribute& a = vd.attributes[attribute];
    if (a.format == VertexFormat::kInvalid || a.bufferIndex >= std::uint32_t(kMaxBufferBindings))
        return false;
    const BufferBinding& binding = draw.vertexBuffers[a.bufferIndex];
    const VertexBufferLayout& layout = vd.layouts[a.bufferIndex];
    if (!binding.buffer)
        return false;
    const std::size_t stride = layout.stepFunction == VertexStepFunction::kConstant ? 0 : layout.stride;
    const std::size_t at = binding.offset + stride * vertex + a.offset;
    std::size_t count = 0, size = 0;
    switch (a.format)
    {
    case VertexFormat::kFloat:
        count = 1, size = 4;
        break;
    case VertexFormat::kFloat2:
        count = 2, size = 4;
        break;
    case VertexFormat::kFloat3:
        count = 3, size = 4;
        break;
    case VertexFormat::kFloat4:
        count = 4, size = 4;
        break;
    case VertexFormat::kUChar4Normalized:
        count = 4, size = 1;
        break;
    default:
        return false;
    }
    if (at + count * size > binding.buffer->Length())
        return false;
    out[0] = out[1] = out[2] = 0.0f;
    out[3] = 1.0f;
    const std::uint8_t* p = binding.buffer->Contents() + at;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (size == 4)
            std::memcpy(&out[i], p + i * 4, 4);
        else
            out[i] = p[i] / 255.0f;
    }
    return true;
}

// The vertex the n-th index of a draw names: from its index buffer, or counted from its first vertex;
// false past the index buffer.
bool VertexAt(const DrawCommand& draw, std::uint32_t n, std::uint32_t& vertex)
{
    if (!draw.indexed || !draw.indexBuffer)
    {
        vertex = draw.vertexStart + n;
        return true;
    }
    const std::size_t bytes = draw.indexType == IndexType::kUInt16 ? 2 : 4;
    const std::size_t at = draw.indexBufferOffset + std::size_t(n) * bytes;
    if (at + bytes > draw.indexBuffer->Length())
        return false;
    if (bytes == 2)
    {
        std::uint16_t small = 0;
        std::memcpy(&small, draw.indexBuffer->Contents() + at, 2);
        vertex = small;
    }
    else
        std::memcpy(&vertex, draw.indexBuffer->Contents() + at, 4);
    return true;
}

// The first vertex drawn: index 0 of the index buffer, or the first vertex.
std::uint32_t FirstVertex(const DrawCommand& draw)
{
    std::uint32_t vertex = 0;
    return VertexAt(draw, 0, vertex) ? vertex : 0;
}

// The matrix at the start of a bound buffer; false when the binding does not hold one.
bool ReadMatrix(const BufferBinding& binding, float m[16])
{
    if (!binding.buffer || binding.offset + 64 > binding.buffer->Length())
        return false;
    std::memcpy(m, binding.buffer->Contents() + binding.offset, 64);
    return true;
}

// The region of an attachment level a draw covers: its viewport cut by the scissor and the level.
struct Covered
{
    std::uint32_t left = 0, top = 0, right = 0, bottom = 0;
};

Covered CoveredRegion(const DrawCommand& draw, std::uint32_t width, std::uint32_t height)
{
    double left = std::max(0.0, draw.viewport.originX), top = std::max(0.0, draw.viewport.originY);
    double right = std::min<double>(width, draw.viewport.originX + draw.viewport.width);
    double bottom = std::min<double>(height, draw.viewport.originY + draw.viewport.height);
    if (draw.scissorSet)
    {
        left = std::max<double>(left, draw.scissor.x);
        top = std::max<double>(top, draw.scissor.y);
        right = std::min<double>(right, double(draw.scissor.x) + draw.scissor.width);
        bottom = std::min<double>(bottom, double(draw.scissor.y) + draw.scissor.height);
    }
    Covered c;
    if (right <= left || bottom <= top)
        return c;
    c = {std::uint32_t(std::lround(left)), std::uint32_t(std::lround(top)), std::uint32_t(std::lround(right)),
         std::uint32_t(std::lround(bottom))};
    return c;
}

// A 4-byte sample over every sample of the covered region of an attachment image.
void FillCovered(const AttachmentImage& image, const Covered& c, std::uint32_t samples, const std::uint8_t sample[4])
{
    for (std::uint32_t y = c.top; y < c.bottom; ++y)
        FillRepeated(image.data + (std::size_t(y) * image.width + c.left) * samples * 4, sample, 4,
                     std::size_t(c.right - c.left) * samples);
}

std::uint8_t ApplyStencilOperation(StencilOperation op, std::uint8_t value, std::uint8_t reference)
{
    switch (op)
    {
    case StencilOperation::kZero:
        return 0;
    case StencilOperation::kReplace:
        return reference;
    case StencilOperation::kIncrementClamp:
        return value == 255 ? 255 : value + 1;
    case StencilOperation::kDecrementClamp:
        return value == 0 ? 0 : value - 1;
    case StencilOperation::kInvert:
        return static_cast<std::uint8_t>(~value);
    case StencilOperation::kIncrementWrap:
        return static_cast<std::uint8_t>(value + 1);
    case StencilOperation::kDecrementWrap:
        return static_cast<std::uint8_t>(value - 1);
    default:
        return value;
    }
}

// A draw of one colour whose vertex function the GPU cannot place: the colour over the covered region of
// colour attachment 0 through the pipeline's write mask, the depth of its first vertex under the matrix at
// the start of vertex buffer 0 where the depth state writes, and the front stencil pass operation where a
// stencil descriptor is set.
void RunViewportDraw(const RenderPassDescriptor& pass, const DrawCommand& draw, const float color[4])
{
    const std::uint32_t vertex = FirstVertex(draw);
    const ColorAttachment& target = pass.colorAttachments[0];
    if (target.texture && IsColorFormat(target.texture->Format()))
    {
        Texture& out = *target.texture;
        const std::uint8_t mask = draw.pipeline->Descriptor().colorAttachments[0].writeMask;
        const AttachmentImage image = ImageOf(target);
        const Covered c = CoveredRegion(draw, image.width, image.height);
        const std::uint32_t samples = out.SampleCount();
        const PixelFormat format = out.Format();
        if (mask == kColorWriteMaskAll)
        {
            // Every channel written: the same encoded sample over the whole region.
            std::uint8_t encoded[4];
            EncodeColor(format, Color{color[0], color[1], color[2], color[3]}, encoded);
            FillCovered(image, c, samples, encoded);
        }
        else
        {
            for (std::uint32_t y = c.top; y < c.bottom; ++y)
            {
                std::uint8_t* row = image.data + (std::size_t(y) * image.width + c.left) * samples * 4;
                for (std::size_t s = 0; s < std::size_t(c.right - c.left) * samples; ++s)
                {
                    Color now = DecodeColor(format, row + s * 4);
                    if (mask & kColorWriteMaskRed)
                        now.red = color[0];
                    if (mask & kColorWriteMaskGreen)
                        now.green = color[1];
                    if (mask & kColorWriteMaskBlue)
                        now.blue = color[2];
                    if (mask & kColorWriteMaskAlpha)
                        now.alpha = color[3];
                    EncodeColor(format, now, row + s * 4);
                }
            }
        }
    }
    if (!draw.depthStencil)
        return;
    const DepthStencilDescriptor& ds = draw.depthStencil->Descriptor();
    // Depth is written as 32-bit floats and stencil as bytes: into a texture of another format the
    // samples would land out of place, or past its image.
    Texture* depth = pass.depthAttachment.texture.get();
    if (depth && depth->Format() == PixelFormat::kDepth32Float && ds.depthWriteEnabled)
    {
        float position[4], z = 0.0f, m[16];
        if (ReadAttribute(draw, 0, vertex, position) && ReadMatrix(draw.vertexBuffers[0], m))
        {
            // Column-major: clip = M × position.
            const float clipZ = m[2] * position[0] + m[6] * position[1] + m[10] * position[2] + m[14] * position[3];
            const float clipW = m[3] * position[0] + m[7] * position[1] + m[11] * position[2] + m[15] * position[3];
            z = clipW != 0.0f ? std::clamp(clipZ / clipW, 0.0f, 1.0f) : 0.0f;
        }
        const AttachmentImage image = ImageOf(pass.depthAttachment);
        const Covered c = CoveredRegion(draw, image.width, image.height);
        const std::uint32_t samples = depth->SampleCount();
        std::uint8_t sample[4];
        std::memcpy(sample, &z, 4);
        FillCovered(image, c, samples, sample);
    }
    Texture* stencil = pass.stencilAttachment.texture.get();
    if (stencil && stencil->Format() == PixelFormat::kStencil8 && ds.hasFrontFaceStencil)
    {
        const StencilDescriptor& front = ds.frontFaceStencil;
        const auto reference = static_cast<std::uint8_t>(draw.stencilReference);
        const AttachmentImage image = ImageOf(pass.stencilAttachment);
        const Covered c = CoveredRegion(draw, image.width, image.height);
        const std::uint32_t samples = stencil->SampleCount();
        for (std::uint32_t y = c.top; y < c.bottom; ++y)
        {
            std::uint8_t* row = image.data + (std::size_t(y) * image.width + c.left) * samples;
            for (std::size_t s = 0; s < std::size_t(c.right - c.left) * samples; ++s)
            {
                std::uint8_t& value = row[s];
                const std::uint8_t written = ApplyStencilOperation(front.depthStencilPassOperation, value, reference);
                value = static_cast<std::uint8_t>((value & ~front.writeMask) | (written & front.writeMask));
            }
        }
    }
}

bool Passes(CompareFunction compare, float value, float stored)
{
    switch (compare)
    {
    case CompareFunction::kNever:
        return false;
    case CompareFunction::kLess:
        return value < stored;
    case CompareFunction::kEqual:
        return value == stored;
    case CompareFunction::kLessEqual:
        return value <= stored;
    case CompareFunction::kGreater:
        return value > stored;
    case CompareFunction::kNotEqual:
        return value != stored;
    case CompareFunction::kGreaterEqual:
        return value >= stored;
    default:
        return true;
    }
}

// The attachments a triangle's pixels are written into, in the formats the GPU writes: colour through the
// pipeline's write mask, depth as 32-bit floats, stencil as bytes.
class PixelWriter
{
public:
    PixelWriter(const RenderPassDescriptor& pass, const DrawCommand& draw, const float color[4])
        : m_Color{color[0], color[1], color[2], color[3]}
    {
        const ColorAttachment& target = pass.colorAttachments[0];
        if (target.texture && IsColorFormat(target.texture->Format()))
        {
            m_Target = target.texture.get();
            m_TargetImage = ImageOf(target);
            m_Mask = draw.pipeline->Descriptor().colorAttachments[0].writeMask;
            EncodeColor(m_Target->Format(), m_Color, m_Encoded);
        }
        if (!draw.depthStencil)
            return;
        m_DepthStencil = &draw.depthStencil->Descriptor();
        m_Reference = static_cast<std::uint8_t>(draw.stencilReference);
        Texture* depth = pass.depthAttachment.texture.get();
        if (depth && depth->Format() == PixelFormat::kDepth32Float)
        {
            m_Depth = depth;
            m_DepthImage = ImageOf(pass.depthAttachment);
        }
        Texture* stencil = pass.stencilAttachment.texture.get();
        if (stencil && stencil->Format() == PixelFormat::kStencil8 && m_DepthStencil->hasFrontFaceStencil)
        {
            m_Stencil = stencil;
            m_StencilImage = ImageOf(pass.stencilAttachment);
        }
    }

    // Every sample of the pixel whose depth passes the recorded test.
    void Write(std::uint32_t x, std::uint32_t y, double depth)
    {
        const float z = std::clamp(static_cast<float>(depth), 0.0f, 1.0f);
        if (m_Depth && !WriteDepth(x, y, z))
            return;
        if (m_Target && x < m_TargetImage.width && y < m_TargetImage.height)
        {
            const std::uint32_t samples = m_Target->SampleCount();
            std::uint8_t* pixel = m_TargetImage.data + (std::size_t(y) * m_TargetImage.width + x) * samples * 4;
            for (std::uint32_t s = 0; s < samples; ++s)
                WriteColor(pixel + s * 4);
        }
        if (m_Stencil && x < m_StencilImage.width && y < m_StencilImage.height)
        {
            const StencilDescriptor& front = m_DepthStencil->frontFaceStencil;
            const std::uint32_t samples = m_Stencil->SampleCount();
            std::uint8_t* pixel = m_StencilImage.data + (std::size_t(y) * m_StencilImage.width + x) * samples;
            for (std::uint32_t s = 0; s < samples; ++s)
            {
                const std::uint8_t written =
                    ApplyStencilOperation(front.depthStencilPassOperation, pixel[s], m_Reference);
                pixel[s] = static_cast<std::uint8_t>((pixel[s] & ~front.writeMask) | (written & front.writeMask));
            }
        }
    }

private:
    // False when the pixel's first sample fails the test: the samples share the pixel's one depth.
    bool WriteDepth(std::uint32_t x, std::uint32_t y, float z)
    {
        if (x >= m_DepthImage.width || y >= m_DepthImage.height)
            return true;
        const std::uint32_t samples = m_Depth->SampleCount();
        std::uint8_t* pixel = m_DepthImage.data + (std::size_t(y) * m_DepthImage.width + x) * samples * 4;
        float stored = 0.0f;
        std::memcpy(&stored, pixel, 4);
        if (!Passes(m_DepthStencil->depthCompareFunction, z, stored))
            return false;
        for (std::uint32_t s = 0; s < samples && m_DepthStencil->depthWriteEnabled; ++s)
            std::memcpy(pixel + s * 4, &z, 4);
        return true;
    }

    void WriteColor(std::uint8_t* sample) const
    {
        if (m_Mask == kColorWriteMaskAll)
        {
            std::memcpy(sample, m_Encoded, 4);
            return;
        }
        Color now = DecodeColor(m_Target->Format(), sample);
        if (m_Mask & kColorWriteMaskRed)
            now.red = m_Color.red;
        if (m_Mask & kColorWriteMaskGreen)
            now.green = m_Color.green;
        if (m_Mask & kColorWriteMaskBlue)
            now.blue = m_Color.blue;
        if (m_Mask & kColorWriteMaskAlpha)
            now.alpha = m_Color.alpha;
        EncodeColor(m_Target->Format(), now, sample);
    }

    Color m_Color;
    Texture* m_Target = nullptr;
    AttachmentImage m_TargetImage{};
    std::uint8_t m_Mask = kColorWriteMaskAll;
    std::uint8_t m_Encoded[4] = {};
    const DepthStencilDescriptor* m_DepthStencil = nullptr;
    std::uint8_t m_Reference = 0;
    Texture* m_Depth = nullptr;
    AttachmentImage m_DepthImage{};
    Texture* m_Stencil = nullptr;
    AttachmentImage m_StencilImage{};
};

// A vertex's position (attribute 0) under the matrix in window coordinates of the draw's viewport; false
// when it is not bound or lies behind the eye.
bool PlaceVertex(const DrawCommand& draw, const float m[16], std::uint32_t vertex, WindowVertex& placed)
{
    float p[4];
    if (!ReadAttribute(draw, 0, vertex, p))
        return false;
    double clip[4];
    // Column-major: clip = M × position.
    for (int row = 0; row < 4; ++row)
        clip[row] =
            double(m[row]) * p[0] + double(m[4 + row]) * p[1] + double(m[8 + row]) * p[2] + double(m[12 + row]) * p[3];
    if (!(clip[3] > 0.0))
        return false;
    const Viewport& v = draw.viewport;
    placed = {v.originX + (clip[0] / clip[3] + 1.0) * 0.5 * v.width,
              v.originY + (1.0 - clip[1] / clip[3]) * 0.5 * v.height, v.znear + clip[2] / clip[3] * (v.zfar - v.znear)};
    return true;
}

// A draw of one colour whose vertex function places its positions under a matrix it binds: each of its
// triangles (lists and strips; lines and points are recorded only) over the covered region, through the
// depth test. Both windings are drawn.
void RunTriangleDraw(const RenderPassDescriptor& pass, const DrawCommand& draw, const BufferArgument& matrix,
                     const float color[4])
{
    float m[16];
    if (!ReadMatrix(draw.vertexBuffers[matrix.index], m))
        return;
    const ColorAttachment& target = pass.colorAttachments[0];
    if (!target.texture && !pass.depthAttachment.texture)
        return;
    const AttachmentImage image = target.texture ? ImageOf(target) : ImageOf(pass.depthAttachment);
    const Covered c = CoveredRegion(draw, image.width, image.height);
    const PixelRect clip{c.left, c.top, c.right, c.bottom};
    const std::uint32_t count = draw.indexed ? draw.indexCount : draw.vertexCount;
    const bool strip = draw.primitiveType == PrimitiveType::kTriangleStrip;
    if (!strip && draw.primitiveType != PrimitiveType::kTriangle)
        return;
    const std::uint32_t triangles = strip ? (count >= 3 ? count - 2 : 0) : count / 3;
    PixelWriter writer(pass, draw, color);
    for (std::uint32_t t = 0; t < triangles; ++t)
    {
        WindowVertex corners[3];
        bool placed = true;
        for (std::uint32_t k = 0; k < 3 && placed; ++k)
        {
            std::uint32_t vertex = 0;
            placed = VertexAt(draw, strip ? t + k : t * 3 + k, vertex) && PlaceVertex(draw, m, vertex, corners[k]);
        }
        if (placed)
            RasterizeTriangle(corners, clip,
                              [&](std::uint32_t x, std::uint32_t y, double z) { writer.Write(x, y, z); });
    }
}

// The one colour a draw's fragment function puts out: the first vertex's colour attribute, or the first
// four floats of the constant buffer it returns; false when that is not bound.
bool DrawColor(const DrawCommand& draw, const Function& fragment, float color[4])
{
    if (fragment.Work() == FragmentWork::kVertexColor)
        return ReadAttribute(draw, 1, FirstVertex(draw), color);
    const BufferBinding& binding = draw.fragmentBuffers[fragment.ColorBuffer()];
    if (!binding.buffer || binding.offset + 16 > binding.buffer->Length())
        return false;
    std::memcpy(color, binding.buffer->Contents() + binding.offset, 16);
    return true;
}

void RunColorDraw(const RenderPassDescriptor& pass, const DrawCommand& draw, const Function& fragment)
{
    float color[4];
    if (!DrawColor(draw, fragment, color))
        return;
    const auto& vertexFunction = draw.pipeline->Descriptor().vertexFunction;
    const BufferArgument* matrix = vertexFunction ? vertexFunction->PositionMatrix() : nullptr;
    if (matrix)
        RunTriangleDraw(pass, draw, *matrix, color);
    else
        RunViewportDraw(pass, draw, color);
}

bool Resolve(const ColorAttachment& color, std::string* error)
{
    const Texture& in = *color.texture;
    Texture* out = color.resolveTexture.get();
    if (!out)
        return true;
    if (out->SampleCount() != 1 || out->Format() != in.Format() || out->LevelWidth(color.resolveLevel) != in.Width() ||
        out->LevelHeight(color.resolveLevel) != in.Height())
    {
        *error = "the resolve texture does not match the multisample texture";
        return false;
    }
    const std::uint32_t samples = in.SampleCount();
    const std::size_t pixels = std::size_t(in.Width()) * in.Height();
    for (std::size_t p = 0; p < pixels; ++p)
    {
        Color sum;
        for (std::uint32_t s = 0; s < samples; ++s)
        {
            const Color c = DecodeColor(in.Format(), in.LevelData(0) + (p * samples + s) * 4);
            sum = {sum.red + c.red, sum.green + c.green, sum.blue + c.blue, sum.alpha + c.alpha};
        }
        const Color mean{sum.red / samples, sum.green / samples, sum.blue / samples, sum.alpha / samples};
        EncodeColor(out->Format(), mean, out->LevelData(color.resolveLevel) + p * 4);
    }
    return true;
}
} // namespace

bool ExecuteRenderPass(const RenderPassCommand& command, std::string* error)
{
    const RenderPassDescriptor& pass = command.pass;
    ClearAttachments(pass);
    for (const DrawCommand& draw : command.draws)
    {
        const auto& fragment = draw.pipeline ? draw.pipeline->Descriptor().fragmentFunction : nullptr;
        if (!fragment)
            continue;
        if (fragment->Work() == FragmentWork::kTextureCopy && !RunCopyDraw(pass, draw, error))
            return false;
        if (fragment->Work() == FragmentWork::kVertexColor || fragment->Work() == FragmentWork::kConstantColor)
            RunColorDraw(pass, draw, *fragment);
    }
    for (const ColorAttachment& color : pass.colorAttachments)
    {
        const bool resolves = color.storeAction == StoreAction::kMultisampleResolve ||
                              color.storeAction == StoreAction::kStoreAndMultisampleResolve;
        if (color.texture && resolves && IsColorFormat(color.texture->Format()) && !Resolve(color, error))
            return false;
    }
    return true;
}

bool ExecuteCopy(const CopyTextureCommand& copy, std::string* error)
{
    if (!copy.source || !copy.destination || copy.source->Format() != copy.destination->Format() ||
        copy.source->SampleCount() != copy.destination->SampleCount())
    {
        *error = "a texture copy needs two textures of the same format and sample count";
        return false;
    }
    const Texture& in = *copy.source;
    Texture& out = *copy.destination;
    const auto fits = [&](const Texture& t, std::uint32_t level, Origin origin)
    {
        return level < t.MipmapLevelCount() && std::uint64_t(origin.x) + copy.width <= t.LevelWidth(level) &&
               std::uint64_t(origin.y) + copy.height <= t.LevelHeight(level);
    };
    if (!fits(in, copy.sourceLevel, copy.sourceOrigin) || !fits(out, copy.destinationLevel, copy.destinationOrigin))
    {
        *error = "a texture copy region lies outside a texture";
        return false;
    }
    const std::size_t pixelBytes = in.BytesPerSample() * in.SampleCount();
    const std::size_t rowBytes = copy.width * pixelBytes;
    for (std::uint32_t row = 0; row < copy.height; ++row)
    {
        const std::uint8_t* from =
            in.LevelData(copy.sourceLevel) +
            ((copy.sourceOrigin.y + row) * std::size_t(in.LevelWidth(copy.sourceLevel)) + copy.sourceOrigin.x) *
                pixelBytes;
        std::uint8_t* to = out.LevelData(copy.destinationLevel) +
                           ((copy.destinationOrigin.y + row) * std::size_t(out.LevelWidth(copy.destinationLevel)) +
                            copy.destinationOrigin.x) *
                               pixelBytes;
        std::memmove(to, from, rowBytes);
    }
    return true;
}
bool ExecuteBufferCopy(const CopyBufferCommand& copy, std::string* error)
{
    const auto fits = [&](const std::shared_ptr<Buffer>& buffer, std::size_t offset)
    { return buffer && offset <= buffer->Length() && copy.size <= buffer->Length() - offset; };
    if (!fits(copy.source, copy.sourceOffset) || !fits(copy.destination, copy.destinationOffset))
    {
        *error = "a buffer copy range lies outside a buffer";
        return false;
    }
    std::memmove(copy.destination->Contents() + copy.destinationOffset, copy.source->Contents() + copy.sourceOffset,
                 copy.size);
    return true;
}

void ExecuteGenerateMipmaps(const GenerateMipmapsCommand& command)
{
    Texture* texture = command.texture.get();
    // Each face or slice on its own; a 3D texture's planes shrink too and are left as they are.
    if (!texture || !IsColorFormat(texture->Format()) || texture->SampleCount() != 1 ||
        texture->Type() == TextureType::k3D)
        return;
    for (std::uint32_t image = 0; image < texture->ImageCount(0); ++image)
    {
        for (std::uint32_t level = 1; level < texture->MipmapLevelCount(); ++level)
        {
            const std::uint32_t width = texture->LevelWidth(level), height = texture->LevelHeight(level);
            const std::uint32_t above = texture->LevelWidth(level - 1), aboveHeight = texture->LevelHeight(level - 1);
            const std::uint8_t* in = texture->ImageData(level - 1, image);
            std::uint8_t* out = texture->ImageData(level, image);
            for (std::uint32_t y = 0; y < height; ++y)
            {
                for (std::uint32_t x = 0; x < width; ++x)
                {
                    // The mean of the up to four texels above.
                    Color sum;
                    int count = 0;
                    for (std::uint32_t dy = 0; dy < 2; ++dy)
                    {
                        for (std::uint32_t dx = 0; dx < 2; ++dx)
                        {
                            const std::uint32_t sx = std::min(above - 1, x * 2 + dx);
                            const std::uint32_t sy = std::min(aboveHeight - 1, y * 2 + dy);
                            const Color c = DecodeColor(texture->Format(), in + (std::size_t(sy) * above + sx) * 4);
                            sum = {sum.red + c.red, sum.green + c.green, sum.blue + c.blue, sum.alpha + c.alpha};
                            ++count;
                        }
                    }
                    EncodeColor(texture->Format(),
                                {sum.red / count, sum.green / count, sum.blue / count, sum.alpha / count},
                                out + (std::size_t(y) * width + x) * 4);
                }
            }
        }
    }
}
} // namespace mtl
