#include "Runtime/Player/PlayerModule.h"

#include "Runtime/AssetBundles/AdvertisingIdProvider.h"
#include "Runtime/Bindings/DisplayBindings.h"
#include "Runtime/Camera/RenderLoops/DeferredLightShapes.h"
#include "Runtime/Camera/Rendering/SkyboxRendering.h"
#include "Runtime/CloudServices/TessalyConnectClient.h"
#include "Runtime/DeviceInfo/DeviceInfo.h"
#include "Runtime/GfxDevice/DisplaySurfaceGlue.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/AsyncUploadQualityLevel.h"
#include "Runtime/Graphics/CursorManager.h"
#include "Runtime/Graphics/LODGroupManager.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Renderer/SkinningSettings.h"
#include "Runtime/Player/CommandLine.h"
#include "Runtime/Player/Glue/DeferredApplicationEvents.h"
#include "Runtime/Player/Glue/RenderLoopCachedObjects.h"
#include "Runtime/Player/PlayerBindingPlatform.h"
#include "Runtime/Player/PlayerLoadFailures.h"
#include "Runtime/Player/PlayerResourceWorkers.h"
#include "Runtime/Player/PlayerSceneLoading.h"
#include "Runtime/Player/PlayerSplashScreen.h"
#include "Runtime/Scenes/ResourceManager.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/QualitySettings.h"

namespace playermoduledetail
{
class SettingsDisplaySurfaces : public DisplaySurfaceSettings
{
public:
    bool HasQualitySettings() const override { return GetQualitySettings() != nullptr; }
    int QualityAntiAliasing() const override { return GetQualitySettings()->GetCurrent().antiAliasing; }
    bool DisableDepthAndStencilBuffers() const override
    {
        const PlayerSettings* settings = GetPlayerSettings();
        return settings != nullptr && settings->disableDepthAndStencilBuffers;
    }
};

const SettingsDisplaySurfaces s_DisplaySurfaces;

AsyncUploadQualityLevel CurrentUploadQuality()
{
    const QualitySettings* settings = GetQualitySettings();
    if (settings == nullptr || settings->m_QualitySettings.empty())
        return AsyncUploadQualityLevel();
    const QualitySetting& level = settings->GetCurrent();
    return AsyncUploadQualityLevel{level.asyncUploadTimeSlice, level.asyncUploadBufferSize};
}

SkinningSettings CurrentSkinning()
{
    SkinningSettings skinning;
    if (const PlayerSettings* player = GetPlayerSettings())
        skinning.gpuSkinning = player->gpuSkinning;
    const QualitySettings* quality = GetQualitySettings();
    if (quality != nullptr && !quality->m_QualitySettings.empty())
        skinning.bonesPerVertex = quality->GetCurrent().blendWeights;
    return skinning;
}

void ApplyLODQuality(const QualitySetting& level)
{
    if (LODGroupManager* manager = GetLODGroupManager())
    {
        manager->SetLODBias(level.lodBias);
        manager->SetMaximumLODLevel(level.maximumLODLevel);
    }
}

// Deferred lights draw their volumes with the built-in meshes.
Mesh* FindBuiltinMesh(const char* name)
{
    return static_cast<Mesh*>(ResourceManager::FindBuiltinAsset(*Mesh::GetStaticTypeRecord(), name));
}
} // namespace playermoduledetail

void RegisterPlayerModule()
{
    SetDisplaySurfaceSettings(&playermoduledetail::s_DisplaySurfaces);
    SetAsyncUploadQualityReader(&playermoduledetail::CurrentUploadQuality);
    QualitySettings::SetLevelAppliedHandler(&playermoduledetail::ApplyLODQuality);
    SetSkinningSettingsReader(&playermoduledetail::CurrentSkinning);
    RegisterPlayerSceneLoading();
    RegisterPlayerSplashScreen();
    RegisterPlayerLoadFailureChecks();
    RegisterPlayerBindingPlatform();
    SetAdvertisingIdSource(AdvertisingIdSource{&GetAdvertisingIdentifier, &IsAdvertisingTrackingEnabled});
    RegisterPlayerResourceWorkers();
    PlayerSettings::SetDefaultCursorHandler(&SetDefaultCursor);
    SetDisplaysUpdatedInvoker(&FireManagedDisplaysUpdated);
    SetRenderLoopCacheRelease([](GfxDevice&) { ReleaseSkyboxMeshes(); });
    SetLightVolumeMeshLookup(&playermoduledetail::FindBuiltinMesh);
    TessalyEngine::CloudWebService::TessalyConnectClient::SetInteractiveSessionQuery(&IsInteractiveSession);
}

TESSALY_MODULE_REGISTRATION(tessaly_player, &RegisterPlayerModule, nullptr);
