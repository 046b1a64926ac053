#include "Runtime/Camera/Projectors/ProjectorNodes.h"

#include <cstring>
#include <initializer_list>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Camera/Culling/FrustumPlanes.h"
#include "Runtime/Camera/Projectors/Projector.h"
#include "Runtime/Camera/RenderLoops/DrawBatcher.h"
#include "Runtime/Camera/RenderLoops/RenderNodeDrawing.h"
#include "Runtime/Core/Allocator/PageBumpAllocator.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Geometry/PlaneCulling.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/Glintwork/SubShader.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SharedMaterialData.h"
#include "Runtime/Transform/Transform.h"

namespace projectornodesdetail
{
// What the node's callbacks read, behind the receivers' indices in the queue's pages.
struct ProjectorBlock
{
    SharedMaterialData* material;
    ProjectorMatrices matrices;
    Shader* shader;
    int32_t subShader;
    int32_t passCount;
    uint32_t receiverCount;
    const uint32_t* receivers;
};

// The identity with its first row replaced by (0, 0, 1, 0): x takes the local z.
Matrix4x4f DepthToX()
{
    Matrix4x4f m = Matrix4x4f::identity;
    m.Get(0, 0) = 0.0f;
    m.Get(0, 2) = 1.0f;
    return m;
}

Matrix4x4f Scale(float x, float y, float z)
{
    Matrix4x4f m;
    m.MakeScale(Vector3f(x, y, z));
    return m;
}

Matrix4x4f Translation(float x, float y, float z)
{
    Matrix4x4f m;
    m.MakeTranslation(Vector3f(x, y, z));
    return m;
}

Matrix4x4f Product(std::initializer_list<Matrix4x4f> factors)
{
    Matrix4x4f result = Matrix4x4f::identity;
    for (const Matrix4x4f& factor : factors)
        result.MultiplyInPlace(factor);
    return result;
}

int32_t RegisteredProjectorCount()
{
    CameraList* cameras = CameraListInstance();
    return cameras != nullptr ? int32_t(cameras->Projectors().size()) : 0;
}

uint32_t AppendProjectorNodes(uint32_t nextIndex, RenderNodeQueue& queue, PageBumpAllocator& allocator)
{
    CameraList* cameras = CameraListInstance();
    if (cameras == nullptr)
        return nextIndex;
    for (const auto& [key, projector] : cameras->Projectors())
        if (nextIndex < queue.GetNodeCount() && projector != nullptr &&
            AddProjectorNode(key, nextIndex, *projector, queue, allocator))
            ++nextIndex;
    return nextIndex;
}

int32_t BuiltinMatrixIndex(const char* name)
{
    FastPropertyName property;
    property.AssignFromName(name);
    return property.BuiltinIndex();
}
} // namespace projectornodesdetail

namespace pnd = projectornodesdetail;

ProjectorMatrices ComputeProjectorMatrices(const Projector& projector)
{
    using namespace projectornodesdetail;
    Matrix4x4f projection;
    if (projector.orthographic)
    {
        const float halfWidth = projector.orthographicSize * projector.aspectRatio;
        projection.MakeOrthographic(-halfWidth, halfWidth, -projector.orthographicSize, projector.orthographicSize,
                                    projector.nearClipPlane, projector.farClipPlane);
    }
    else
    {
        projection.MakePerspective(projector.fieldOfView, projector.aspectRatio, projector.nearClipPlane,
                                   projector.farClipPlane);
    }
    const Matrix4x4f worldToLocal =
        projector.transform != nullptr ? projector.transform->GetWorldToLocalMatrixNoScale() : Matrix4x4f::identity;
    const float nearPlane = projector.nearClipPlane, farPlane = projector.farClipPlane;
    const float inverseRange = 1.0f / (farPlane - nearPlane);
    ProjectorMatrices m;
    m.projector = Product(
        {Translation(0.5f, 0.5f, 0.0f), projection, Scale(1.0f, 1.0f, -1.0f), Scale(0.5f, 0.5f, 1.0f), worldToLocal});
    m.distance = Product({DepthToX(), Scale(1.0f / farPlane, 1.0f / farPlane, 1.0f / farPlane), worldToLocal});
    m.clip = Product({DepthToX(), Scale(inverseRange, inverseRange, inverseRange),
                      Translation(-nearPlane, -nearPlane, -nearPlane), worldToLocal});
    m.viewProjection = Product({projection, Scale(1.0f, 1.0f, -1.0f), worldToLocal});
    return m;
}

bool AddProjectorNode(int32_t key, uint32_t nodeIndex, const Projector& projector, RenderNodeQueue& queue,
                      PageBumpAllocator& allocator)
{
    Material* material = PPtr<Material>(projector.materialID).Dereference();
    CameraList* cameras = CameraListInstance();
    Camera* camera = cameras != nullptr ? cameras->CurrentCamera() : nullptr;
    if (material == nullptr || camera == nullptr || projector.transform == nullptr || nodeIndex >= queue.GetNodeCount())
        return false;
    const uint32_t layer = projector.transform->GetGameObject().GetLayer();
    if (layer >= 32 || (camera->m_CullingMask.m_Bits & (1u << layer)) == 0)
        return false;

    const ProjectorMatrices matrices = ComputeProjectorMatrices(projector);
    Plane planes[6];
    ExtractFrustumPlanes(matrices.viewProjection, planes);
    dynamic_array<uint32_t> receivers(kMemTempAlloc);
    for (uint32_t i = 0; i < nodeIndex; ++i)
    {
        const RenderNode& node = queue.GetNode(i);
        if (node.nodeKind != RenderNode::kRendererNode || node.renderCallback == nullptr)
            continue;
        if (node.layer < 32 && (projector.ignoreLayers & (1u << node.layer)) != 0)
            continue;
        if (IntersectAABBPlanes(node.worldAABB, planes))
            receivers.push_back(i);
    }
    if (receivers.empty())
        return false;

    // The receiver indices first, padded to 8 bytes, then the block.
    const uint32_t indexBytes = uint32_t((receivers.size() * sizeof(uint32_t) + 7) & ~size_t(7));
    auto* indices = static_cast<uint32_t*>(allocator.Allocate(indexBytes));
    auto* block = indices != nullptr
                      ? static_cast<pnd::ProjectorBlock*>(allocator.Allocate(sizeof(pnd::ProjectorBlock)))
                      : nullptr;
    Shader* shader = material->GetShaderOrDefault();
    const Glintwork::IntShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (block == nullptr || runtime == nullptr || runtime->GetSubShaderCount() == 0)
        return false;
    std::memcpy(indices, receivers.data(), receivers.size() * sizeof(uint32_t));
    *block =
        pnd::ProjectorBlock{material->RetainSharedData(), matrices, shader, 0, runtime->GetSubShader(0).GetPassCount(),
                            uint32_t(receivers.size()),   indices};

    RenderNode& node = queue.GetNode(nodeIndex);
    node = RenderNode();
    node.nodeKind = RenderNode::kProjectorNode;
    node.layer = uint32_t(key);
    node.renderCallback = &DrawProjectorNode;
    node.cleanupCallback = &ReleaseProjectorNode;
    node.customData = block;
    return true;
}

void DrawProjectorNode(const RenderNode* nodes, uint32_t nodeIndex, const void* passState, uint32_t)
{
    const auto& block = *static_cast<const pnd::ProjectorBlock*>(nodes[nodeIndex].customData);
    if (passState == nullptr || block.material == nullptr)
        return;
    auto& state = *const_cast<GlobalShaderState*>(static_cast<const GlobalShaderState*>(passState));
    auto& device = static_cast<GfxDeviceBase&>(*GfxDeviceInstance());
    BuiltinShaderParamValues& builtins = device.GetBuiltinParamValues();
    static const int32_t projectorMatrix = pnd::BuiltinMatrixIndex("tessaly_Projector");
    static const int32_t distanceMatrix = pnd::BuiltinMatrixIndex("tessaly_ProjectorDistance");
    static const int32_t clipMatrix = pnd::BuiltinMatrixIndex("tessaly_ProjectorClip");
    const Matrix4x4f view = device.GetViewMatrix();
    const Matrix4x4f world = device.GetWorldMatrix();
    const Glintwork::SubShader& subShader = block.shader->GetRuntimeShader()->GetSubShader(block.subShader);
    for (uint32_t r = 0; r < block.receiverCount; ++r)
    {
        const RenderNode& receiver = nodes[block.receivers[r]];
        builtins.matrices[projectorMatrix] = pnd::Product({block.matrices.projector, receiver.worldMatrix});
        builtins.matrices[distanceMatrix] = pnd::Product({block.matrices.distance, receiver.worldMatrix});
        builtins.matrices[clipMatrix] = pnd::Product({block.matrices.clip, receiver.worldMatrix});
        SetNodeWorldMatrix(device, receiver);
        for (int32_t p = 0; p < block.passCount && p < subShader.GetPassCount(); ++p)
        {
            Glintwork::SubProgram* chosen[kShaderStageCount] = {};
            const Glintwork::SubProgram* vertex = SharedMaterialData::ApplyPass(*block.material, state, block.shader,
                                                                                *subShader.GetPass(p), nullptr, chosen);
            if (vertex == nullptr)
                continue;
            for (int32_t i = 0; i < receiver.materialCount; ++i)
            {
                const SharedMaterialData* own = receiver.materials[i].sharedData;
                const Glintwork::IntShader* ownShader =
                    own != nullptr && own->shader != nullptr ? own->shader->GetRuntimeShader() : nullptr;
                if (ownShader != nullptr && ownShader->m_IgnoreProjector)
                    continue;
                receiver.renderCallback(nodes, block.receivers[r], vertex, NodeSubMeshIndex(receiver, i));
            }
        }
    }
    device.RecordViewMatrix(view);
    device.RecordWorldMatrix(world);
}

void ReleaseProjectorNode(RenderNode* nodes, uint32_t nodeIndex)
{
    auto* block = static_cast<pnd::ProjectorBlock*>(nodes[nodeIndex].customData);
    if (block != nullptr && block->material != nullptr)
    {
        block->material->DropReference(kMemMaterial);
        block->material = nullptr;
    }
}

const ProjectorNodeSource kCameraProjectorNodes{&pnd::RegisteredProjectorCount, &pnd::AppendProjectorNodes};
