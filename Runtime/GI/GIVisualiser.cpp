#include "Runtime/GI/GIVisualiser.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GI/EnlightenRuntimeManager.h"
#include "Runtime/GI/GIDebugDrawing.h"
#include "Runtime/Graphics/Renderer/BaseRenderer.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"
#include "Runtime/Graphics/Renderer/Renderer.h"
#include "Runtime/Graphics/Texture2D.h"

namespace
{
Renderer* FindRenderer(int32_t instanceID)
{
    return instanceID != 0 ? dynamic_cast<Renderer*>(PPtr<Object>(instanceID).Dereference()) : nullptr;
}
} // namespace

GIVisualiser::~GIVisualiser()
{
    if (m_Texture != nullptr)
        DestroyObjectByInstanceID(m_Texture->GetInstanceID());
}

void GIVisualiser::Step(int32_t step)
{
    const LightmapSettings* settings = LightmapSettingsInstance();
    if (settings == nullptr)
        return;
    const EnlightenSceneMapping& mapping = settings->GetSceneMapping();
    const int32_t count = int32_t(mapping.m_Renderers.size());
    if (count <= 0)
        return;
    m_Index = ((m_Index + step) % count + count) % count;
    const EnlightenRendererInformation& entry = mapping.m_Renderers[size_t(m_Index)];
    if (FindRenderer(entry.instanceID) == nullptr)
        return;
    m_RendererInstanceID = entry.instanceID;
    const bool hasSystem = entry.systemId >= 0 && size_t(entry.systemId) < mapping.m_Systems.size();
    m_SystemGuid = hasSystem ? mapping.m_Systems[size_t(entry.systemId)].inputSystemHash : Hash128();
}

void GIVisualiser::RefreshTexture(EnlightenRuntimeManager& manager)
{
    const Hash128 key = manager.DebugTextureKey(m_SystemGuid, m_Type);
    if (m_Texture != nullptr && key == m_CachedKey)
        return;
    if (m_Texture != nullptr)
        DestroyObjectByInstanceID(m_Texture->GetInstanceID());
    m_Texture = manager.BuildDebugTexture(m_SystemGuid, m_Type);
    m_CachedKey = key;
}

void GIVisualiser::Update(EnlightenRuntimeManager& manager, double now)
{
    if (m_CyclingEnabled && !m_CyclingSuppressed && now > m_NextCycleTime)
    {
        m_NextCycleTime = now + double(m_CycleInterval);
        Step(1);
    }
    Renderer* renderer = FindRenderer(m_RendererInstanceID);
    if (renderer != nullptr)
        RefreshTexture(manager);
    if (m_Texture == nullptr)
        return;
    const int32_t filterMode = m_Texture->GetSettings().m_FilterMode;
    m_Texture->ApplyFilterMode(m_FilterMode);
    if (renderer != nullptr)
    {
        DrawGIDebugBounds(renderer->GetWorldAABB());
        DrawGIDebugTexture(m_Texture, kGIDebugRealtimeLightmap, renderer, m_Type, 1.0f);
    }
    m_Texture->ApplyFilterMode(filterMode);
}
