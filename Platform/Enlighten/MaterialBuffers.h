#pragma once
#include <cstddef>
#include <cstdint>

#include "Platform/Enlighten/GeoGuid.h"
#include "Platform/Enlighten/KitBlob.h"

namespace Enlighten
{
// A system's surface colours. The solver reads them per input point (three floats each, see
// SystemAlbedoData); the host captures them as textures in the system's output layout, so that input
// point i takes the texel (i mod width, i / width) of a texture of the system's texture size. The
// material data's first block names each point's material: one 16-byte material GUID per point, in
// point order (points past the block have none).
//
// Texel decoding: albedo is the texel's first three bytes / 255; emission is a shared multiplier in
// alpha over the range the host passes: range x (alpha / 255) x (channel / 255).

// Kinds of GetTextureSize.
constexpr int32_t kTextureKindOutput = 0;
constexpr int32_t kTextureKindAlbedo = 1;
// Both kinds have the system's output size; false for another kind or a negative size.
bool GetTextureSize(const RadSystemCore& core, int32_t kind, int32_t& width, int32_t& height);

// Three floats per input point.
struct ColourBuffer
{
    int32_t m_PointCount;
    int32_t m_Reserved[3];
    float* Values() { return reinterpret_cast<float*>(this + 1); }
    const float* Values() const { return reinterpret_cast<const float*>(this + 1); }
};
using AlbedoBuffer = ColourBuffer;
using EmissiveBuffer = ColourBuffer;

// What the buffers are made from: per point the captured albedo and emission, and the emission a
// dynamic material gives instead.
struct DynamicMaterialWorkspace
{
    struct Point
    {
        float m_Albedo[3];
        float m_Emission[3];
        float m_DynamicEmission[3];
        int32_t m_Dynamic;
    };
    int32_t m_PointCount;
    int32_t m_Reserved[3];
    Point* Points() { return reinterpret_cast<Point*>(this + 1); }
    const Point* Points() const { return reinterpret_cast<const Point*>(this + 1); }
};

// A texture the host owns: 4 bytes per texel (R, G, B, A), rows of rowBytes.
struct TextureImage
{
    const uint8_t* m_Pixels;
    int32_t m_Width;
    int32_t m_Height;
    int32_t m_RowBytes;
};

int32_t GetNumberOfPointsInInputWorkspace(const InputWorkspace& workspace);

// The bytes the host allocates (16-byte aligned) for each; the Create functions lay them out, zeroed,
// in that memory and return it.
size_t CalcColourBufferSize(const InputWorkspace& workspace);
ColourBuffer* CreateColourBuffer(void* memory, const InputWorkspace& workspace);
size_t CalcDynamicMaterialWorkspaceSize(const InputWorkspace& workspace);
DynamicMaterialWorkspace* CreateDynamicMaterialWorkspace(void* memory, const InputWorkspace& workspace);

// Takes each point's albedo from the texture into the workspace and the buffer; false when the buffer
// does not belong to the workspace's points or the image has no texels.
bool InitialiseAlbedoBufferFromTexture(DynamicMaterialWorkspace& workspace,
                                       const ClusterAlbedoWorkspaceMaterialData& materials, const TextureImage& image,
                                       AlbedoBuffer& buffer);
// The same for emission decoded over the range; a point of a dynamic material keeps its colour.
bool InitialiseEmissiveBufferFromTexture(DynamicMaterialWorkspace& workspace,
                                         const ClusterAlbedoWorkspaceMaterialData& materials, const TextureImage& image,
                                         float range, EmissiveBuffer& buffer);
// Rewrite the buffer from the workspace.
bool UpdateAlbedoBuffer(const DynamicMaterialWorkspace& workspace, const ClusterAlbedoWorkspaceMaterialData& materials,
                        AlbedoBuffer& buffer);
bool UpdateEmissiveBuffer(const DynamicMaterialWorkspace& workspace,
                          const ClusterAlbedoWorkspaceMaterialData& materials, EmissiveBuffer& buffer);

// The points of the material take their emission from SetMaterialEmissiveColour from then on; false
// when no point has the material.
bool InitialiseMaterialEmissiveAsDynamic(DynamicMaterialWorkspace& workspace,
                                         const ClusterAlbedoWorkspaceMaterialData& materials,
                                         const Geo::GeoGuid& material);
// Linear colour of the material's dynamic points; false when it has none.
bool SetMaterialEmissiveColour(DynamicMaterialWorkspace& workspace, const ClusterAlbedoWorkspaceMaterialData& materials,
                               const Geo::GeoGuid& material, const float (&colour)[3]);
} // namespace Enlighten
