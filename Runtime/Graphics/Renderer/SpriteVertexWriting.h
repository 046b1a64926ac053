#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4.h"

class GfxDevice;
class SharedSpriteRenderData;
class VertexDeclaration;

// The four interleaved layouts sprites are drawn with, chosen from the normals and tangents the shader
// pass reads: position, [normal], colour, uv, [tangent], each channel at its default format.
enum SpriteVertexLayout : uint32_t
{
    kSpriteLayoutPlain = 0,
    kSpriteLayoutNormals = 1,
    kSpriteLayoutTangents = 2,
    kSpriteLayoutNormalsTangents = 3,
    kSpriteLayoutCount = 4,
};

SpriteVertexLayout SpriteLayoutForShaderChannels(uint32_t shaderChannelMask);
uint32_t SpriteLayoutChannelMask(SpriteVertexLayout layout);
uint32_t SpriteLayoutStride(SpriteVertexLayout layout);
// Registers the layouts with the fixed layouts the graphics start-up resolves; module start-up.
void RegisterSpriteVertexLayouts();
// The device declaration of the layout; null before the graphics start-up resolved the layouts.
VertexDeclaration* GetSpriteVertexDeclaration(GfxDevice& device, SpriteVertexLayout layout);

// The tint as the vertices carry it: converted from gamma to linear in a linear colour space (alpha as
// it is), then to bytes.
ColorRGBA32 SpriteVertexColor(const ColorRGBAf& color);

// Writes the sprite's vertices in the layout of the channel mask, positions through the matrix (normal the
// negated local z axis, tangent the local x axis with w -1), and its indices with the vertex offset added.
void WriteSpriteVertices(const SharedSpriteRenderData& geometry, const Matrix4x4f& matrix, ColorRGBA32 color,
                         uint32_t channelMask, void* vertices, uint16_t* indices, uint32_t vertexOffset);
