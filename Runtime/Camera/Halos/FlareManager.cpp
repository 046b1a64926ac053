#include "Runtime/Camera/Halos/FlareManager.h"

#include <new>

#include "Runtime/Camera/Rendering/BuiltinShaderMaterial.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Shaders/Shader.h"

namespace flaremanagerdetail
{
FlareManager* s_Instance = nullptr;

FlareSlot NewSlot()
{
    FlareSlot slot{};
    slot.layerMask = 0xFFFFFFFFu;
    slot.ignoredLayers = 0xFFFFFFFFu;
    slot.fadeSpeed = 3.0f;
    slot.inUse = 1;
    return slot;
}
} // namespace flaremanagerdetail

namespace fmd = flaremanagerdetail;

FlareManager& FlareManager::Get()
{
    if (fmd::s_Instance == nullptr)
    {
        void* memory =
            AllocateWithLabel(sizeof(FlareManager), alignof(FlareManager), kMemRenderer, 0, __FILE__, __LINE__);
        fmd::s_Instance = new (memory) FlareManager;
    }
    return *fmd::s_Instance;
}

int32_t FlareManager::AddFlare()
{
    for (size_t i = 0; i < m_Flares.size(); ++i)
    {
        if (m_Flares[i].inUse != 0)
            continue;
        m_Flares[i].inUse = 1;
        for (auto& [camera, brightness] : m_Brightness)
            brightness[i] = 0.0f;
        return int32_t(i);
    }
    m_Flares.push_back(fmd::NewSlot());
    for (auto& [camera, brightness] : m_Brightness)
        brightness.push_back(0.0f);
    return int32_t(m_Flares.size() - 1);
}

void FlareManager::FreeFlare(int32_t index)
{
    if (index >= 0 && size_t(index) < m_Flares.size())
        m_Flares[size_t(index)].inUse = 0;
}

void FlareManager::AddCamera(Camera& camera)
{
    dynamic_array<float>& brightness = m_Brightness[&camera];
    brightness.clear();
    brightness.resize_fill(m_Flares.size(), 0.0f);
}

void FlareManager::RemoveCamera(Camera& camera)
{
    m_Brightness.erase(&camera);
}

const dynamic_array<float>* FlareManager::GetBrightness(const Camera& camera) const
{
    const auto found = m_Brightness.find(&camera);
    return found != m_Brightness.end() ? &found->second : nullptr;
}

void FlareManager::RenderFlares()
{
    const GraphicsSettings* graphics = GetGraphicsSettings();
    if (graphics == nullptr)
        return;
    const BuiltinShaderSettings& setting = graphics->GetBuiltinShaderSettings(GraphicsSettings::kLensFlare);
    // A flare is seen and drawn through its flare asset, and no flare asset class exists: no slot is ever
    // visible, so no occlusion ray is cast and nothing is drawn once the material is ready.
    GetBuiltinShaderMaterial(PPtr<Shader>(setting.m_Mode != 0 ? setting.m_Shader.instanceID : 0), m_Material, 1);
}

void DestroyFlareManager()
{
    using namespace flaremanagerdetail;
    if (s_Instance == nullptr)
        return;
    s_Instance->~FlareManager();
    FreeWithLabel(s_Instance, kMemRenderer);
    s_Instance = nullptr;
}
