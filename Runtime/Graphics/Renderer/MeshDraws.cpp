#include "Runtime/Graphics/Renderer/MeshDraws.h"

#include <algorithm>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Mesh/Mesh.h"

namespace meshdrawsdetail
{
// The tessellation stages.
constexpr int32_t kHullStage = 4;
constexpr int32_t kDomainStage = 5;
} // namespace meshdrawsdetail

bool DrawMeshSubMesh(GfxDevice& device, const MeshBuffers& buffers, const Mesh& mesh, uint32_t channels,
                     int subMeshIndex)
{
    const int last = std::max(int(mesh.SubMeshCount()) - 1, 0);
    const size_t subMesh = size_t(std::clamp(subMeshIndex, 0, last));
    const bool tessellating = device.HasActiveShaderStage(meshdrawsdetail::kHullStage) ||
                              device.HasActiveShaderStage(meshdrawsdetail::kDomainStage);
    const DrawBuffersRange range = mesh.GetSubMeshDrawRange(subMesh, tessellating);
    if (range.vertexCount == 0)
        return false;
    device.DrawBuffers(buffers.indexBuffer, buffers.streams, buffers.streamCount, &range, 1, buffers.declaration,
                       channels);
    return true;
}

bool DrawMesh(GfxDevice& device, uint32_t channels, Mesh& mesh, int subMeshIndex, const Mesh* additionalStreams)
{
    MeshBuffers buffers;
    if (!mesh.GetMeshBuffers(buffers, channels, additionalStreams, 0) || buffers.indexBuffer == nullptr)
        return false;
    return DrawMeshSubMesh(device, buffers, mesh, channels, subMeshIndex);
}

bool DrawMeshFirstSubMesh(GfxDevice& device, uint32_t channels, Mesh& mesh)
{
    return DrawMesh(device, channels, mesh, 0, nullptr);
}

bool DrawMeshWithMatrix(GfxDevice& device, uint32_t channels, Mesh& mesh, const Matrix4x4f& matrix, int subMeshIndex,
                        uint32_t flags)
{
    const Matrix4x4f saved = device.GetWorldMatrix();
    device.SetWorldMatrixWithCullFlip(matrix, flags);
    bool drew = false;
    if (subMeshIndex == kAllSubMeshes)
    {
        for (size_t i = 0; i < mesh.SubMeshCount(); i++)
            drew |= DrawMesh(device, channels, mesh, int(i), nullptr);
    }
    else
        drew = DrawMesh(device, channels, mesh, subMeshIndex, nullptr);
    device.RecordWorldMatrix(saved);
    // Outside the render loops the cull flip is off; a mirrored draw must not cull the next one's faces.
    if ((flags & kDrawMatrixMirrored) != 0)
        device.SetUserCullFlip(false);
    return drew;
}

bool DrawMeshWithMatrixFlipped(GfxDevice& device, uint32_t channels, Mesh& mesh, const Matrix4x4f& matrix,
                               int subMeshIndex)
{
    return DrawMeshWithMatrix(device, channels, mesh, matrix, subMeshIndex, kDrawMatrixMirrored);
}
