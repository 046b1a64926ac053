#include "Runtime/Graphics/Renderer/SpriteVertexWriting.h"

#include <cstring>

#include "Runtime/Core/Geometry/ChannelInfo.h"
#include "Runtime/Core/Math/ColorConversion.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/Graphics/Mesh/ChannelLayout.h"
#include "Runtime/Graphics/Mesh/StaticVertexLayout.h"
#include "Runtime/Graphics/Mesh/VertexChannelLayout.h"
#include "Runtime/Graphics/SharedSpriteRenderData.h"

namespace
{
constexpr uint32_t kPlainMask =
    (1u << kVertexChannelPosition) | (1u << kVertexChannelColor) | (1u << kVertexChannelTexCoord0);
constexpr uint32_t kLayoutMasks[kSpriteLayoutCount] = {
    kPlainMask,
    kPlainMask | (1u << kVertexChannelNormal),
    kPlainMask | (1u << kVertexChannelTangent),
    kPlainMask | (1u << kVertexChannelNormal) | (1u << kVertexChannelTangent),
};
constexpr int kLinearColorSpace = 1;

StaticVertexLayout s_Layouts[kSpriteLayoutCount];

uint8_t* WriteFloats(uint8_t* out, const float* values, size_t count)
{
    std::memcpy(out, values, count * sizeof(float));
    return out + count * sizeof(float);
}
} // namespace

SpriteVertexLayout SpriteLayoutForShaderChannels(uint32_t shaderChannelMask)
{
    const uint32_t normals = (shaderChannelMask >> kVertexChannelNormal) & 1;
    const uint32_t tangents = (shaderChannelMask >> kVertexChannelTangent) & 1;
    return static_cast<SpriteVertexLayout>(2 * tangents + normals);
}

uint32_t SpriteLayoutChannelMask(SpriteVertexLayout layout)
{
    return kLayoutMasks[layout];
}

uint32_t SpriteLayoutStride(SpriteVertexLayout layout)
{
    return GetChannelsStride(kLayoutMasks[layout], DefaultChannelFormats());
}

void RegisterSpriteVertexLayouts()
{
    for (uint32_t i = 0; i < kSpriteLayoutCount; ++i)
        StaticVertexLayout::Register(s_Layouts[i], kLayoutMasks[i]);
}

VertexDeclaration* GetSpriteVertexDeclaration(GfxDevice& device, SpriteVertexLayout layout)
{
    VertexChannelLayout* channels = s_Layouts[layout].layout;
    return channels != nullptr ? channels->GetDeclaration(device, kLayoutMasks[layout]) : nullptr;
}

ColorRGBA32 SpriteVertexColor(const ColorRGBAf& color)
{
    if (ActiveColorSpaceSetting() != kLinearColorSpace)
        return ColorRGBA32FromColorRGBAf(color);
    return ColorRGBA32FromColorRGBAf(
        ColorRGBAf(GammaToLinearSpace(color.r), GammaToLinearSpace(color.g), GammaToLinearSpace(color.b), color.a));
}

void WriteSpriteVertices(const SharedSpriteRenderData& geometry, const Matrix4x4f& matrix, ColorRGBA32 color,
                         uint32_t channelMask, void* vertices, uint16_t* indices, uint32_t vertexOffset)
{
    const bool normals = (channelMask & (1u << kVertexChannelNormal)) != 0;
    const bool tangents = (channelMask & (1u << kVertexChannelTangent)) != 0;
    const float normal[3] = {-matrix.Get(0, 2), -matrix.Get(1, 2), -matrix.Get(2, 2)};
    const float tangent[4] = {matrix.Get(0, 0), matrix.Get(1, 0), matrix.Get(2, 0), -1.0f};
    auto* out = static_cast<uint8_t*>(vertices);
    for (const SpriteVertex& vertex : geometry.vertices)
    {
        const Vector3f& p = vertex.pos;
        float position[3];
        for (int row = 0; row < 3; ++row)
            position[row] =
                matrix.Get(row, 0) * p.x + matrix.Get(row, 1) * p.y + matrix.Get(row, 2) * p.z + matrix.Get(row, 3);
        out = WriteFloats(out, position, 3);
        if (normals)
            out = WriteFloats(out, normal, 3);
        std::memcpy(out, &color, sizeof(color));
        out += sizeof(color);
        const float uv[2] = {vertex.uv.x, vertex.uv.y};
        out = WriteFloats(out, uv, 2);
        if (tangents)
            out = WriteFloats(out, tangent, 4);
    }
    for (uint16_t index : geometry.indices)
        *indices++ = static_cast<uint16_t>(index + vertexOffset);
}
