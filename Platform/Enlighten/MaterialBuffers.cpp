#include "Platform/Enlighten/MaterialBuffers.h"

#include <cstring>
#include <new>

#include "Platform/Enlighten/SolutionSpace.h"
#include "Platform/Enlighten/SystemLighting.h"

namespace Enlighten
{
namespace
{
// The point's material, all zeroes when the material block does not reach it.
Geo::GeoGuid PointMaterial(const ClusterAlbedoWorkspaceMaterialData& materials, int32_t point)
{
    Geo::GeoGuid guid;
    const BlobBlock& block = materials.m_Blocks[0];
    const size_t offset = size_t(point) * kGuidBytes;
    if (block.m_Data != nullptr && block.m_Length > 0 && offset + kGuidBytes <= size_t(block.m_Length))
    {
        std::memcpy(&guid.A, static_cast<const uint8_t*>(block.m_Data) + offset, 8);
        std::memcpy(&guid.B, static_cast<const uint8_t*>(block.m_Data) + offset + 8, 8);
    }
    return guid;
}

// The texel input point i takes, or null past the image.
const uint8_t* PointTexel(const TextureImage& image, int32_t point)
{
    const int32_t x = point % image.m_Width, y = point / image.m_Width;
    if (y >= image.m_Height)
        return nullptr;
    return image.m_Pixels + size_t(y) * size_t(image.m_RowBytes) + size_t(x) * 4;
}

bool ImageUsable(const TextureImage& image)
{
    return image.m_Pixels != nullptr && image.m_Width > 0 && image.m_Height > 0 &&
           image.m_RowBytes >= image.m_Width * 4;
}

template <class Decode>
bool InitialiseFromTexture(DynamicMaterialWorkspace& workspace, const TextureImage& image, ColourBuffer& buffer,
                           float (DynamicMaterialWorkspace::Point::*field)[3], Decode decode)
{
    if (buffer.m_PointCount != workspace.m_PointCount || !ImageUsable(image))
        return false;
    DynamicMaterialWorkspace::Point* points = workspace.Points();
    for (int32_t i = 0; i < workspace.m_PointCount; ++i)
    {
        const uint8_t* texel = PointTexel(image, i);
        for (int c = 0; c < 3; ++c)
            (points[i].*field)[c] = texel != nullptr ? decode(texel, c) : 0.0f;
    }
    return true;
}
} // namespace

bool GetTextureSize(const RadSystemCore& core, int32_t kind, int32_t& width, int32_t& height)
{
    if (kind != kTextureKindOutput && kind != kTextureKindAlbedo)
        return false;
    width = GetOutputWidth(core);
    height = GetOutputHeight(core);
    return width >= 0 && height >= 0;
}

int32_t GetNumberOfPointsInInputWorkspace(const InputWorkspace& workspace)
{
    const BlobBlock& block = workspace.m_Blocks[0];
    return block.m_Data != nullptr && block.m_Length > 0 ? int32_t(size_t(block.m_Length) / sizeof(InputPoint)) : 0;
}

size_t CalcColourBufferSize(const InputWorkspace& workspace)
{
    return sizeof(ColourBuffer) + size_t(GetNumberOfPointsInInputWorkspace(workspace)) * 3 * sizeof(float);
}

ColourBuffer* CreateColourBuffer(void* memory, const InputWorkspace& workspace)
{
    std::memset(memory, 0, CalcColourBufferSize(workspace));
    ColourBuffer* buffer = new (memory) ColourBuffer{};
    buffer->m_PointCount = GetNumberOfPointsInInputWorkspace(workspace);
    return buffer;
}

size_t CalcDynamicMaterialWorkspaceSize(const InputWorkspace& workspace)
{
    return sizeof(DynamicMaterialWorkspace) +
           size_t(GetNumberOfPointsInInputWorkspace(workspace)) * sizeof(DynamicMaterialWorkspace::Point);
}

DynamicMaterialWorkspace* CreateDynamicMaterialWorkspace(void* memory, const InputWorkspace& workspace)
{
    std::memset(memory, 0, CalcDynamicMaterialWorkspaceSize(workspace));
    DynamicMaterialWorkspace* created = new (memory) DynamicMaterialWorkspace{};
    created->m_PointCount = GetNumberOfPointsInInputWorkspace(workspace);
    return created;
}

bool InitialiseAlbedoBufferFromTexture(DynamicMaterialWorkspace& workspace,
                                       const ClusterAlbedoWorkspaceMaterialData& materials, const TextureImage& image,
                                       AlbedoBuffer& buffer)
{
    const auto decode = [](const uint8_t* texel, int c) { return float(texel[c]) / 255.0f; };
    return InitialiseFromTexture(workspace, image, buffer, &DynamicMaterialWorkspace::Point::m_Albedo, decode) &&
           UpdateAlbedoBuffer(workspace, materials, buffer);
}

bool InitialiseEmissiveBufferFromTexture(DynamicMaterialWorkspace& workspace,
                                         const ClusterAlbedoWorkspaceMaterialData& materials, const TextureImage& image,
                                         float range, EmissiveBuffer& buffer)
{
    const auto decode = [range](const uint8_t* texel, int c)
    { return range * (float(texel[3]) / 255.0f) * (float(texel[c]) / 255.0f); };
    return InitialiseFromTexture(workspace, image, buffer, &DynamicMaterialWorkspace::Point::m_Emission, decode) &&
           UpdateEmissiveBuffer(workspace, materials, buffer);
}

bool UpdateAlbedoBuffer(const DynamicMaterialWorkspace& workspace, const ClusterAlbedoWorkspaceMaterialData&,
                        AlbedoBuffer& buffer)
{
    if (buffer.m_PointCount != workspace.m_PointCount)
        return false;
    for (int32_t i = 0; i < workspace.m_PointCount; ++i)
        std::memcpy(buffer.Values() + size_t(i) * 3, workspace.Points()[i].m_Albedo, 3 * sizeof(float));
    return true;
}

bool UpdateEmissiveBuffer(const DynamicMaterialWorkspace& workspace, const ClusterAlbedoWorkspaceMaterialData&,
                          EmissiveBuffer& buffer)
{
    if (buffer.m_PointCount != workspace.m_PointCount)
        return false;
    for (int32_t i = 0; i < workspace.m_PointCount; ++i)
    {
        const DynamicMaterialWorkspace::Point& point = workspace.Points()[i];
        std::memcpy(buffer.Values() + size_t(i) * 3, point.m_Dynamic != 0 ? point.m_DynamicEmission : point.m_Emission,
                    3 * sizeof(float));
    }
    return true;
}

bool InitialiseMaterialEmissiveAsDynamic(DynamicMaterialWorkspace& workspace,
                                         const ClusterAlbedoWorkspaceMaterialData& materials,
                                         const Geo::GeoGuid& material)
{
    bool found = false;
    for (int32_t i = 0; i < workspace.m_PointCount; ++i)
    {
        if (PointMaterial(materials, i) == material)
        {
            workspace.Points()[i].m_Dynamic = 1;
            found = true;
        }
    }
    return found;
}

bool SetMaterialEmissiveColour(DynamicMaterialWorkspace& workspace, const ClusterAlbedoWorkspaceMaterialData& materials,
                               const Geo::GeoGuid& material, const float (&colour)[3])
{
    bool found = false;
    for (int32_t i = 0; i < workspace.m_PointCount; ++i)
    {
        DynamicMaterialWorkspace::Point& point = workspace.Points()[i];
        if (point.m_Dynamic != 0 && PointMaterial(materials, i) == material)
        {
            std::memcpy(point.m_DynamicEmission, colour, sizeof(colour));
            found = true;
        }
    }
    return found;
}
} // namespace Enlighten
