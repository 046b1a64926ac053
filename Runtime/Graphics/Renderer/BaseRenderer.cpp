#include "Runtime/Graphics/Renderer/BaseRenderer.h"

#include <cstring>

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Allocator/PageBumpAllocator.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Graphics/CurrentCameraService.h"
#include "Runtime/Graphics/Renderer/LightProbeLookupService.h"
#include "Runtime/Graphics/Renderer/ReflectionProbeLookupService.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/SharedMaterialData.h"
#include "Runtime/Transform/Transform.h"

namespace
{
void DropNodeMaterials(NodeMaterial* materials, int count)
{
    for (int j = 0; j < count; ++j)
        materials[j].sharedData->DropReference(kMemMaterial);
}

// Sets the node's material count and clears its array; the entries for count materials, or null with the
// count cleared when the allocator is full. A count below 1 needs none.
NodeMaterial* AllocateNodeMaterials(RenderNode& node, PageBumpAllocator& allocator, int count)
{
    node.materialCount = count > 0 ? count : 0;
    node.materials = nullptr;
    if (count < 1)
        return nullptr;
    auto* materials =
        static_cast<NodeMaterial*>(allocator.Allocate(static_cast<uint32_t>(count * sizeof(NodeMaterial))));
    if (materials == nullptr)
        node.materialCount = 0;
    return materials;
}
} // namespace

void BaseRenderer::RefreshTransformInfoIfDirty()
{
    if (!transformDirty && !boundsDirty)
        return;
    UpdateTransformInfo();
    transformDirty = false;
    boundsDirty = false;
}

AABB BaseRenderer::GetWorldAABB()
{
    RefreshTransformInfoIfDirty();
    return m_RendererData.worldAABB;
}

AABB BaseRenderer::GetLocalAABB()
{
    RefreshTransformInfoIfDirty();
    return m_RendererData.localAABB;
}

const Tessaly::Component* BaseRenderer::GetComponent() const
{
    if (GetRendererType() > kLastComponentRendererType)
        return nullptr;
    return dynamic_cast<const Tessaly::Component*>(this);
}

void BaseRenderer::InvokeVisibleCallbacks()
{
    // Only the component types and the first intermediate ones have lists.
    const uint32_t type = GetRendererType();
    if (type >= EngineCallbacks::kRendererTypeListCount)
        return;
    Matrix4x4f worldToCamera = Matrix4x4f::identity;
    Camera* camera = nullptr;
    CurrentCameraService* cameras = GetCurrentCameraService();
    if (cameras != nullptr && cameras->HasCurrentCamera())
        camera = cameras->GetCurrentCameraView(worldToCamera);
    BaseRenderer* const self = this;
    InvokeRendererCallbackList(EngineCallbacks::Get().visibleRenderersOfType[type], &self, 1, camera, worldToCamera);
}

void InvokeRendererCallbackList(VisibleRenderersCallbackList& list, BaseRenderer* const* renderers, size_t count,
                                Camera* camera, const Matrix4x4f& worldToCamera)
{
    list.Invoke(renderers, count, camera, worldToCamera);
}

int32_t BaseRenderer::FillRenderNodeData(RenderNode* nodes, const RenderNodeFillEntry& entry)
{
    RefreshTransformInfoIfDirty();
    RenderNode& node = nodes[entry.nodeIndex];
    // Materials first: when the pages are spent the node is abandoned before it holds any reference.
    if (!FillNodeMaterials(node, *entry.allocator))
        return -1;
    FillNodeCommon(node, entry);
    return static_cast<int32_t>(entry.nodeIndex);
}

int32_t BaseRenderer::TryFillRenderNodeData(RenderNode* nodes, const RenderNodeFillEntry& entry)
{
    RenderNode& node = nodes[entry.nodeIndex];
    if (!TryFillNodeMaterials(*entry.allocator, node))
        return -1;
    FillNodeCommon(node, entry);
    return static_cast<int32_t>(entry.nodeIndex);
}

void BaseRenderer::FillNodeCommon(RenderNode& node, const RenderNodeFillEntry& entry)
{
    node.nodeKind = RenderNode::kRendererNode;
    node.meshId = 0;
    node.canvasOrder = 0;
    node.proxyVolumeIndex = -1;
    node.reflectionProbeIndex = -1;
    std::memcpy(static_cast<void*>(&node), &m_RendererData, offsetof(RendererData, lightProbeUsage) + 1);
    if (ShaderPropertySheet* sheet = m_RendererData.customProperties)
    {
        sheet->AddReference();
        node.customPropertiesHash = sheet->ContentHash();
        node.customPropertiesValueHash = sheet->LayoutHash();
    }
    else
    {
        node.customPropertiesHash = 0;
        node.customPropertiesValueHash = 0;
    }
    node.lodFade = entry.lodFade;
    node.layer = static_cast<uint32_t>(GetLayer());
    const Tessaly::Component* component = GetComponent();
    node.rendererInstanceId = component != nullptr ? component->GetInstanceID() : 0;
    node.renderer = this;

    FillNodeProbes(node);

    node.customData = nullptr;
    node.renderCallback = nullptr;
    node.renderMotionCallback = nullptr;
    node.renderBatchCallback = nullptr;
    node.cleanupCallback = nullptr;
    node.batchFlags = 0;
}

void BaseRenderer::FillNodeProbes(RenderNode& node)
{
    node.reflectionSampleBounds = node.worldAABB;
    node.reflectionProbeValue = 0;
    if (ReflectionProbeLookupService* reflections = GetReflectionProbeLookupService())
        reflections->ProbeAnchorBounds(ResolveProbeAnchor(), node.worldAABB, node.reflectionSampleBounds,
                                       node.reflectionProbeIndex, node.reflectionProbeValue);
    LightProbeLookupService* probes = GetLightProbeLookupService();
    if (probes != nullptr)
    {
        const Tessaly::Component* component = GetComponent();
        const GameObject* gameObject = component != nullptr ? component->GetGameObjectPtr() : nullptr;
        node.proxyVolumeIndex = probes->FindProxyVolumeIndex(gameObject != nullptr ? gameObject->GetInstanceID() : 0,
                                                             m_LightProbeVolumeOverride.GetInstanceID());
    }
    const uint8_t usage = node.lightProbeUsage & RendererData::kLightProbeUsageMask;
    if (usage == RendererData::kUseProxyVolume && node.proxyVolumeIndex == -1)
        node.lightProbeUsage = static_cast<uint8_t>((node.lightProbeUsage & ~RendererData::kLightProbeUsageMask) |
                                                    RendererData::kBlendProbes);
    node.probeSample = NodeProbeSample{};
    const uint8_t finalUsage = node.lightProbeUsage & RendererData::kLightProbeUsageMask;
    if (finalUsage != RendererData::kBlendProbes && finalUsage != RendererData::kUseProxyVolume)
        return;
    if ((m_RendererData.rendererFlags & RendererData::kExplicitProbeData) != 0)
    {
        node.probeSample.tetrahedronIndex = m_RendererData.probeCacheIndex;
        return;
    }
    if (probes == nullptr)
        return;
    const Transform* anchor = ResolveProbeAnchor();
    const Vector3f position = anchor != nullptr ? anchor->GetPosition() : node.worldAABB.m_Center;
    probes->InterpolateProbes(position, m_RendererData.probeCacheIndex, node.probeSample);
}

// Extraction jobs fill nodes too, so the anchor is looked up under the registry lock.
const Transform* BaseRenderer::ResolveProbeAnchor() const
{
    const int32_t id = m_ProbeAnchor.GetInstanceID();
    if (id == 0)
        return nullptr;
    ObjectRegistryLock lock;
    const Object* object = InstanceIDToObjectThreadSafe(id, kInstanceIDToObjectLocked);
    return object != nullptr && object->IsDerivedFrom(*Transform::GetStaticTypeRecord())
               ? static_cast<const Transform*>(object)
               : nullptr;
}

bool BaseRenderer::FillNodeMaterials(RenderNode& node, PageBumpAllocator& allocator) const
{
    const int count = GetMaterialCount();
    NodeMaterial* materials = AllocateNodeMaterials(node, allocator, count);
    if (materials == nullptr)
        return count < 1;
    Material* fallback = ScriptMapper::GetDefaultMaterial();
    for (int i = 0; i < count; ++i)
    {
        Material* material = PPtr<Material>(GetMaterialID(i)).Dereference();
        SharedMaterialData* shared = material != nullptr ? material->RetainSharedData() : nullptr;
        int32_t queue = material != nullptr ? material->GetCustomRenderQueue() : -1;
        if (shared == nullptr && fallback != nullptr)
        {
            shared = fallback->RetainSharedData();
            queue = -1;
        }
        if (shared == nullptr)
        {
            // Without even the default material a draw would read a null entry: give the node up.
            DropNodeMaterials(materials, i);
            node.materialCount = 0;
            return false;
        }
        materials[i] = NodeMaterial{shared, queue};
    }
    node.materials = materials;
    return true;
}

bool BaseRenderer::TryFillNodeMaterials(PageBumpAllocator& allocator, RenderNode& node) const
{
    const int count = GetMaterialCount();
    NodeMaterial* materials = AllocateNodeMaterials(node, allocator, count);
    if (materials == nullptr)
        return count < 1;
    for (int i = 0; i < count; ++i)
    {
        const int32_t id = GetMaterialID(i);
        Object* object = nullptr;
        {
            ObjectRegistryLock lock;
            object = InstanceIDToObjectThreadSafe(id, kInstanceIDToObjectLocked);
        }
        const Material* material = object != nullptr && object->IsDerivedFrom(*Material::GetStaticTypeRecord())
                                       ? static_cast<const Material*>(object)
                                       : nullptr;
        SharedMaterialData* shared = nullptr;
        int32_t queue = -1;
        if (material != nullptr)
        {
            shared = material->TryRetainSharedData();
            queue = material->GetCustomRenderQueue();
        }
        else if (id == 0)
        {
            Material* fallback = ScriptMapper::GetDefaultMaterial();
            shared = fallback != nullptr ? fallback->TryRetainSharedData() : nullptr;
        }
        if (shared == nullptr)
        {
            DropNodeMaterials(materials, i);
            node.materialCount = 0;
            return false;
        }
        materials[i] = NodeMaterial{shared, queue};
    }
    node.materials = materials;
    return true;
}

void ClearNodeProbeUsage(RenderNode& node)
{
    node.lightProbeUsage = static_cast<uint8_t>(node.lightProbeUsage & ~RendererData::kLightProbeUsageMask);
    node.rendererFlags = static_cast<uint16_t>(node.rendererFlags & ~RendererData::kReflectionProbeUsageMask);
    node.proxyVolumeIndex = -1;
    node.reflectionProbeIndex = -1;
}
