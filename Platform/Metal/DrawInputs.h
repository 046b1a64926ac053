#pragma once
#include <algorithm>
#include <cstdint>

#include "Platform/Metal/RenderPass.h"
#include "Platform/Metal/Texture.h"

// What the "GPU" reads of a draw and its attachments, shared by the ways it shades draws.
namespace mtl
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

// Reads components of one vertex attribute as floats; false when the attribute or its buffer is absent.
bool ReadAttribute(const DrawCommand& draw, int attribute, std::uint32_t vertex, float out[4]);

// The vertex the n-th index of a draw names: from its index buffer, or counted from its first vertex;
// false past the index buffer.
bool VertexAt(const DrawCommand& draw, std::uint32_t n, std::uint32_t& vertex);

// The first vertex drawn: index 0 of the index buffer, or the first vertex.
std::uint32_t FirstVertex(const DrawCommand& draw);

// The matrix at the start of a bound buffer; false when the binding does not hold one.
bool ReadMatrix(const BufferBinding& binding, float m[16]);

// The region of an attachment level a draw covers: its viewport cut by the scissor and the level.
struct Covered
{
    std::uint32_t left = 0, top = 0, right = 0, bottom = 0;
};

Covered CoveredRegion(const DrawCommand& draw, std::uint32_t width, std::uint32_t height);

// The value a stencil operation leaves in place of the stored one.
std::uint8_t ApplyStencilOperation(StencilOperation op, std::uint8_t value, std::uint8_t reference);
} // namespace mtl
