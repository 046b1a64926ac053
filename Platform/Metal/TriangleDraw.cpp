#include "Platform/Metal/TriangleDraw.h"

#include <algorithm>
#include <cstring>

#include "Platform/Metal/DrawInputs.h"
#include "Platform/Metal/Rasterizer.h"

namespace mtl
{
namespace
{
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

} // namespace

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
} // namespace mtl
