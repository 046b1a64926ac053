#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/GfxDevice/DynamicVBO.h"

class GfxDevice;
class Material;
class Shader;
class Texture;
struct GUIQuadGeometry;
struct StaticVertexLayout;
namespace Glintwork
{
class SubProgram;
}

// The hidden material of "Hidden/Internal-GUITexture", made on first use with its shader; null while the
// shader cannot be found.
Material* GetGUITextureMaterial();
Shader* GetGUITextureShader();
// Forgets both (the class's shutdown); the next use makes them again.
void ClearGUITextureMaterial();

// The vertex layout of the GUI quads, resolved with the other static layouts.
StaticVertexLayout& GUIVertexLayout();

// The scale of "_MainTex" that shows the image inside a larger allocated texture: a two-dimensional
// texture of a size that is not a power of two, which this device cannot sample at that size, and not
// padded on purpose (usage 6), scales by its size over the allocated size at the mip limit it is drawn
// with; any other texture by (1, 1).
Vector2f MainTexScale(const Texture& texture, int32_t width, int32_t height);

// The geometry in the dynamic vertex buffer, drawn once for each pass applied. Main thread.
class GUIGeometryDraw
{
public:
    // False (nothing to draw) when the buffer has no room.
    bool Upload(GfxDevice& device, const GUIQuadGeometry& geometry);
    // Draws with the vertex program of the pass just applied; nothing without one.
    void Draw(GfxDevice& device, const Glintwork::SubProgram* vertexProgram);

private:
    DynamicVBO* m_Buffer = nullptr;
    DynamicVBOChunkHandle m_Chunk;
};

// The scripts' immediate texture draw in the current matrices: the texture over the rectangle, snapped to
// whole pixels, its source rectangle stretched and its borders (pixels, times borderScale in the texture)
// kept as they are. With all borders 0 one quad, else nine. The material (null: the GUI texture material)
// draws pass, every pass for -1.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int32_t left, int32_t right,
                    int32_t top, int32_t bottom, ColorRGBA32 color, float borderScale, Material* material,
                    int32_t pass);
// The whole texture without borders.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Material* material, int32_t pass);

// Vertices and indices of DrawGUITexture, exposed for the geometry's own checks.
void BuildDrawTextureGeometry(GUIQuadGeometry& out, const Rectf& screenRect, const Texture& texture,
                              const Rectf& sourceRect, int32_t left, int32_t right, int32_t top, int32_t bottom,
                              ColorRGBA32 color, float borderScale);
