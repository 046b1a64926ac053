#include "Runtime/Camera/LightProbes/LightProbeProxyVolumeManager.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/LightProbes/LightProbes.h"
#include "Runtime/Camera/LightProbes/ProxyVolumeGrid.h"
#include "Runtime/Camera/LightProbes/ProxyVolumeHierarchy.h"
#include "Runtime/Camera/LightProbes/ProxyVolumeTextureFill.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Transform/Transform.h"

namespace lightprobeproxyvolumemanagerdetail
{
LightProbeProxyVolumeManager* s_Instance = nullptr;

constexpr uint32_t kHiddenTextureFlags = 61;
constexpr int32_t kMinShaderLevel = 40;

const Transform* VolumeTransform(const LightProbeProxyVolume& volume)
{
    const Tessaly::Component* transform = volume.gameObject->FindTransform();
    return static_cast<const Transform*>(transform);
}

Texture3D* ResolveTexture(int32_t id)
{
    return id != 0 ? PPtr<Texture3D>(id).Dereference() : nullptr;
}

MinMaxAABB ToMinMax(const AABB& box)
{
    return MinMaxAABB(box.GetMin(), box.GetMax());
}

AABB FromMinMax(const MinMaxAABB& box)
{
    return AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
}

bool SameBox(const MinMaxAABB& a, const MinMaxAABB& b)
{
    return a.m_Min == b.m_Min && a.m_Max == b.m_Max;
}

// The volume's space in world space; none in world-box mode, where the box already is in world space.
bool VolumeMatrix(const LightProbeProxyVolume& volume, Matrix4x4f& matrix)
{
    if (volume.boundingBoxMode == kProxyBoundingBoxAutomaticWorld)
        return false;
    const Transform* transform = VolumeTransform(volume);
    matrix = transform != nullptr ? transform->GetLocalToWorldMatrix() : Matrix4x4f::identity;
    if (volume.boundingBoxMode == kProxyBoundingBoxCustom)
        matrix.Translate(volume.boxOrigin);
    return true;
}

Matrix4x4f VolumeWorldToLocal(const LightProbeProxyVolume& volume)
{
    const Transform* transform = VolumeTransform(volume);
    return transform != nullptr ? transform->GetWorldToLocalMatrix() : Matrix4x4f::identity;
}

bool IsInfinite(const Vector3f& v)
{
    return std::isinf(v.x) && std::isinf(v.y) && std::isinf(v.z);
}
} // namespace lightprobeproxyvolumemanagerdetail

namespace lppvmd = lightprobeproxyvolumemanagerdetail;

LightProbeProxyVolumeManager::LightProbeProxyVolumeManager()
{
    EngineCallbacks::Get().lightingDataChanged.Register(nullptr, &MarkAutomaticVolumesDirty, this);
}

LightProbeProxyVolumeManager::~LightProbeProxyVolumeManager()
{
    EngineCallbacks::Get().lightingDataChanged.Unregister(&MarkAutomaticVolumesDirty, this);
}

void LightProbeProxyVolumeManager::MarkAutomaticVolumesDirty(void* manager)
{
    for (LightProbeProxyVolume* volume : static_cast<LightProbeProxyVolumeManager*>(manager)->m_Volumes)
    {
        if (volume->refreshMode == kProxyRefreshAutomatic)
            volume->isDirty = true;
    }
}

void LightProbeProxyVolumeManager::AddVolume(LightProbeProxyVolume& volume)
{
    m_Volumes.push_back(&volume);
}

void LightProbeProxyVolumeManager::RemoveVolume(LightProbeProxyVolume& volume)
{
    const auto found = std::find(m_Volumes.begin(), m_Volumes.end(), &volume);
    if (found == m_Volumes.end())
        return;
    std::copy(found + 1, m_Volumes.end(), found);
    m_Volumes.resize(m_Volumes.size() - 1);
    for (int32_t& id : volume.coefficientTextures)
    {
        if (lppvmd::ResolveTexture(id) != nullptr)
            DestroyObjectByInstanceID(id);
        id = 0;
    }
}

bool LightProbeProxyVolumeManager::DeviceSupportsVolumes()
{
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    return caps.has3DTextures &&
           (caps.supportsTextureFormat[kTexFormatARGBFloat] || caps.supportsTextureFormat[kTexFormatRGBAFloat]) &&
           caps.shaderLevel >= lppvmd::kMinShaderLevel;
}

void LightProbeProxyVolumeManager::Update()
{
    if (m_Volumes.empty())
        return;
    m_Records.clear();
    const LightProbes* probes = CurrentLightProbes();
    m_Enabled = probes != nullptr && probes->ProbeCount() > 0 && DeviceSupportsVolumes();
    for (size_t i = 0; i < m_Volumes.size(); ++i)
    {
        LightProbeProxyVolume& volume = *m_Volumes[i];
        volume.recordIndex = int16_t(i);
        UpdateBounds(volume);
        UpdateResolution(volume);
        if (m_Enabled && (volume.refreshMode == kProxyRefreshEveryFrame || volume.isDirty))
        {
            PrepareTextures(volume);
            FillTexture(volume);
            volume.isDirty = false;
        }
        m_Records.push_back(MakeRecord(volume));
    }
}

void LightProbeProxyVolumeManager::UpdateBounds(LightProbeProxyVolume& volume) const
{
    GameObject& root = *volume.gameObject;
    if (volume.boundingBoxMode == kProxyBoundingBoxCustom && lppvmd::IsInfinite(volume.boxSize))
    {
        const MinMaxAABB box = ProxyRenderersLocalBox(root, lppvmd::VolumeWorldToLocal(volume));
        volume.boxSize = box.m_Max - box.m_Min;
        volume.boxOrigin = (box.m_Min + box.m_Max) * 0.5f;
    }
    switch (volume.boundingBoxMode)
    {
    case kProxyBoundingBoxAutomaticLocal:
        volume.localBounds = lppvmd::FromMinMax(ProxyRenderersLocalBox(root, lppvmd::VolumeWorldToLocal(volume)));
        break;
    case kProxyBoundingBoxAutomaticWorld:
        volume.localBounds = lppvmd::FromMinMax(ProxyRenderersWorldBox(root));
        break;
    case kProxyBoundingBoxCustom:
        volume.localBounds = AABB(Vector3f(0.0f, 0.0f, 0.0f), volume.boxSize * 0.5f);
        break;
    }
    Matrix4x4f matrix;
    const MinMaxAABB world = lppvmd::VolumeMatrix(volume, matrix)
                                 ? lppvmd::ToMinMax(TransformBoundingBoxCorners(volume.localBounds, matrix))
                                 : lppvmd::ToMinMax(volume.localBounds);
    if (volume.refreshMode == kProxyRefreshAutomatic && !lppvmd::SameBox(world, volume.lastWorldBounds))
        volume.isDirty = true;
    volume.lastWorldBounds = world;
}

void LightProbeProxyVolumeManager::UpdateResolution(LightProbeProxyVolume& volume) const
{
    Vector3f size = volume.localBounds.m_Extent * 2.0f;
    if (volume.boundingBoxMode != kProxyBoundingBoxAutomaticWorld)
    {
        const Transform* transform = lppvmd::VolumeTransform(volume);
        const Vector3f scale = transform != nullptr ? transform->GetLocalScale() : Vector3f(1.0f, 1.0f, 1.0f);
        size = Vector3f(size.x * std::fabs(scale.x), size.y * std::fabs(scale.y), size.z * std::fabs(scale.z));
    }
    int32_t resolution[3];
    ComputeProxyResolution(volume, size, resolution);
    for (int axis = 0; axis < 3; ++axis)
    {
        // The stored grid is the clamped one, so an oversized setting is not a change every frame.
        resolution[axis] = std::min(resolution[axis], LightProbeProxyVolume::kMaxResolution);
        if (volume.refreshMode == kProxyRefreshAutomatic && resolution[axis] != volume.resolution[axis])
            volume.isDirty = true;
        volume.resolution[axis] = resolution[axis];
    }
}

void LightProbeProxyVolumeManager::PrepareTextures(LightProbeProxyVolume& volume) const
{
    const int32_t width = 4 * volume.resolution[0];
    const int32_t height = volume.resolution[1];
    const int32_t depth = volume.resolution[2];
    for (int32_t& id : volume.coefficientTextures)
    {
        Texture3D* texture = lppvmd::ResolveTexture(id);
        if (texture != nullptr &&
            (texture->GetWidth() != width || texture->GetHeight() != height || texture->GetDepth() != depth))
        {
            DestroyObjectByInstanceID(id);
            texture = nullptr;
        }
        if (texture != nullptr)
            continue;
        id = 0;
        texture = static_cast<Texture3D*>(
            Object::Produce(Texture3D::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        if (texture == nullptr)
            continue;
        texture->ResetToDefaults();
        texture->SetHideFlags(lppvmd::kHiddenTextureFlags);
        texture->SetName("LPPV_SHCoefficients");
        GLTextureSettings& settings = texture->GetSettings();
        settings.m_FilterMode = 1;
        settings.m_Aniso = 0;
        settings.m_WrapMode = 1;
        texture->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        // Texture3D reports why a grid cannot be a volume texture (a custom grid that is no power of two).
        if (!texture->InitTexture(width, height, depth, kTexFormatARGBFloat, false))
        {
            DestroyObjectByInstanceID(texture->GetInstanceID());
            continue;
        }
        id = texture->GetInstanceID();
    }
}

void LightProbeProxyVolumeManager::FillTexture(LightProbeProxyVolume& volume) const
{
    volume.currentTexture ^= 1;
    Texture3D* texture = lppvmd::ResolveTexture(volume.coefficientTextures[volume.currentTexture]);
    if (texture == nullptr)
        return;
    const LightProbeContext context = CaptureLightProbeContext();
    const int32_t hint = ProxyRenderersStartHint(*volume.gameObject);
    const AABB box = ProxySamplingBox(volume.localBounds, volume.resolution, volume.probePositionMode);
    Matrix4x4f matrix;
    const bool hasMatrix = lppvmd::VolumeMatrix(volume, matrix);
    const bool floatFormat = GraphicsCapsInstance()->supportsTextureFormat[kTexFormatARGBFloat];
    FillProxyVolumeTexels(context, hint, box, volume.resolution, hasMatrix ? &matrix : nullptr, floatFormat,
                          reinterpret_cast<float*>(texture->GetPixelData()));
    texture->Apply(false);
}

ProbeVolumeRecord LightProbeProxyVolumeManager::MakeRecord(const LightProbeProxyVolume& volume) const
{
    const Texture3D* texture = lppvmd::ResolveTexture(volume.coefficientTextures[volume.currentTexture]);
    if (texture == nullptr)
        return DefaultProbeVolumeRecord();
    ProbeVolumeRecord record;
    record.textureId = texture->GetDeviceTextureId();
    record.texelSizeX = 1.0f / float(texture->GetWidth());
    const AABB box = ProxySamplingBox(volume.localBounds, volume.resolution, volume.probePositionMode);
    record.boxCenter = box.m_Center;
    record.boxExtents = box.m_Extent;
    record.isLocal = volume.boundingBoxMode != kProxyBoundingBoxAutomaticWorld;
    record.worldToLocal = lppvmd::VolumeWorldToLocal(volume);
    if (volume.boundingBoxMode == kProxyBoundingBoxCustom)
    {
        Matrix4x4f shifted;
        shifted.MakeTranslation(-volume.boxOrigin);
        shifted.MultiplyInPlace(record.worldToLocal);
        record.worldToLocal = shifted;
    }
    return record;
}

int16_t LightProbeProxyVolumeManager::FindVolumeIndex(int32_t gameObjectId, int32_t overrideGameObjectId) const
{
    for (int32_t id : {gameObjectId, overrideGameObjectId})
    {
        if (id == 0)
            continue;
        for (const LightProbeProxyVolume* volume : m_Volumes)
        {
            if (volume->gameObject->GetInstanceID() == id)
                return volume->recordIndex;
        }
    }
    return -1;
}

LightProbeProxyVolumeManager* LightProbeProxyVolumeManagerInstance()
{
    return lppvmd::s_Instance;
}

void CreateLightProbeProxyVolumeManager()
{
    if (lppvmd::s_Instance == nullptr)
        lppvmd::s_Instance = new LightProbeProxyVolumeManager();
}

void DestroyLightProbeProxyVolumeManager()
{
    delete lppvmd::s_Instance;
    lppvmd::s_Instance = nullptr;
}
