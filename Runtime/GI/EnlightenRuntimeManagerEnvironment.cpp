#include "Runtime/GI/Enlighten/HLRTManager.h"
#include "Runtime/GI/EnlightenRuntimeManager.h"
#include "Runtime/GI/GIEnvironmentCube.h"
#include "Runtime/GI/GIEnvironmentHash.h"
#include "Runtime/Graphics/Renderer/GISettings.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"

void EnlightenRuntimeManager::SyncEnvironment()
{
    const GISettings* gi = GetGISettings();
    const Hash128 hash = gi != nullptr && gi->UsesRealtimeEnvironmentLighting() ? ComputeEnvironmentHash() : Hash128();
    if (hash == m_EnvironmentHash)
        return;
    const RenderSettings* settings = GetRenderSettings();
    if (hash == Hash128() || settings == nullptr)
        m_UpdateManager->EnqueueRemoveEnvironment(kEnvironmentGuid);
    else
    {
        if (m_EnvironmentBuffer == nullptr)
            m_EnvironmentBuffer = std::make_unique<float[]>(EnvironmentCubeFloats(kEnvironmentResolution));
        if (RenderEnvironmentCube(*settings, kEnvironmentResolution, m_EnvironmentBuffer.get()))
            m_UpdateManager->EnqueueUpdateEnvironment(kEnvironmentGuid, kEnvironmentResolution,
                                                      m_EnvironmentBuffer.get());
        else
            m_UpdateManager->EnqueueRemoveEnvironment(kEnvironmentGuid);
    }
    m_UpdateManager->EnqueueMarkEnvironmentChanged();
    m_EnvironmentHash = hash;
}
