#include "Runtime/Camera/CameraModule.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/BillboardProperties.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraFrameSteps.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Camera/CurrentCameraProvider.h"
#include "Runtime/Camera/GUILayer/GUIElement.h"
#include "Runtime/Camera/GUILayer/GUILayer.h"
#include "Runtime/Camera/GUILayer/GUIQuadGeometry.h"
#include "Runtime/Camera/GUILayer/GUIText.h"
#include "Runtime/Camera/GUILayer/GUITexture.h"
#include "Runtime/Camera/GUILayer/GUITextureDrawing.h"
#include "Runtime/Camera/Halos/FlareLayer.h"
#include "Runtime/Camera/Halos/FlareManager.h"
#include "Runtime/Camera/Halos/HaloList.h"
#include "Runtime/Camera/Halos/HaloPass.h"
#include "Runtime/Camera/LightProbes/LightProbeLookup.h"
#include "Runtime/Camera/LightProbes/LightProbeProxyVolumeManager.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Projectors/ProjectorNodes.h"
#include "Runtime/Camera/ReflectionProbes/ReflectionProbeLookup.h"
#include "Runtime/Camera/ReflectionProbes/ReflectionProbeManager.h"
#include "Runtime/Camera/RenderLoops/DeferredLightingPath.h"
#include "Runtime/Camera/RenderLoops/DeferredRenderLoop.h"
#include "Runtime/Camera/Rendering/CubemapFilters.h"
#include "Runtime/Camera/Rendering/GraphicsBlit.h"
#include "Runtime/Camera/Rendering/RenderSettingsRendering.h"
#include "Runtime/Camera/Shadows/ScreenSpaceShadows.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/GameCode/RenderObjectCallbacks.h"
#include "Runtime/GameCode/ScriptImageFilterHost.h"
#include "Runtime/Graphics/CameraAspectService.h"
#include "Runtime/Graphics/Mesh/StaticVertexLayout.h"
#include "Runtime/Settings/GraphicsSettingsServices.h"

namespace cameramoduledetail
{
// The graphics settings class makes the camera list and the halo list as rendering starts up; behaviours join its
// render-object callbacks while it exists.
class CameraRegistries : public RenderRegistriesService, public RenderObjectCallbackRegistry
{
public:
    void CreateRegistries() override
    {
        CreateCameraList();
        CreateLightProbeProxyVolumeManager();
        CreateReflectionProbeManager();
        CreateHaloList();
        SetRenderObjectCallbackRegistry(this);
    }
    void DestroyRegistries() override
    {
        SetRenderObjectCallbackRegistry(nullptr);
        DestroyReflectionProbeManager();
        DestroyLightProbeProxyVolumeManager();
        DestroyHaloList();
        DestroyCameraList();
    }
    void AddRenderObjectCallback(RenderObjectCallbackNode& node) override
    {
        CameraListInstance()->AddRenderObjectCallback(node);
    }
};

// The shell's screen-size reports reach the listed cameras.
class CameraAspects : public CameraAspectService
{
public:
    void RefreshImplicitAspects() override
    {
        if (CameraList* list = CameraListInstance())
            list->RefreshImplicitAspects();
    }
};

// Script behaviours' image filters go to the camera on their own game object; every script filter has the
// scripting module's one call, which the camera's filter stages reach through Draw.
class CameraScriptImageFilters : public ScriptImageFilterHost
{
public:
    void AddImageFilter(Behaviour& behaviour, Callback callback, bool transformsToLDR, bool afterOpaque) override
    {
        if (Camera* camera = CameraOf(behaviour))
        {
            s_Call = callback;
            camera->AddImageFilter(ImageFilter{&behaviour, &Draw, transformsToLDR, afterOpaque});
        }
    }
    void RemoveImageFilter(Behaviour& behaviour, Callback) override
    {
        if (Camera* camera = CameraOf(behaviour))
            camera->RemoveImageFilter(ImageFilter{&behaviour, &Draw, false, false});
    }

private:
    static Camera* CameraOf(Behaviour& behaviour)
    {
        GameObject* gameObject = behaviour.GetGameObjectPtr();
        return gameObject != nullptr
                   ? static_cast<Camera*>(gameObject->GetComponentOfType(*Camera::GetStaticTypeRecord()))
                   : nullptr;
    }
    static void Draw(Behaviour* behaviour, RenderTexture* source, RenderTexture* destination)
    {
        s_Call(behaviour, source, destination);
    }

    static inline Callback s_Call = nullptr;
};

CameraRegistries s_Registries;
CameraScriptImageFilters s_ScriptImageFilters;
CurrentCameraProvider s_CurrentCameraProvider;
CameraAspects s_CameraAspects;
CameraFrameSteps s_FrameSteps;
RenderSettingsRendering s_RenderSettingsRendering;
GraphicsBlit s_GraphicsBlit;
LightProbeLookup s_LightProbeLookup;
ReflectionProbeLookup s_ReflectionProbeLookup;

// A loaded scene's renderers and volumes are ready for its first frame.
void RunLightingPassAfterSceneLoad(SceneHandle, LoadSceneOperationData*, int)
{
    s_FrameSteps.UpdateProbesAndLighting();
}

void CleanupCameraModule()
{
    ReleaseBillboardModule();
    SetCameraListService(nullptr);
    SetCurrentCameraService(nullptr);
    SetCameraAspectService(nullptr);
    SetRenderSettingsRenderingService(nullptr);
    SetScriptImageFilterHost(nullptr);
    EngineCallbacks::Get().activeSceneChanged.Unregister(&ApplyActiveRenderSettings);
    EngineCallbacks::Get().integratedScene.Unregister(&RunLightingPassAfterSceneLoad);
    SetGraphicsBlitService(nullptr);
    SetLightProbeLookupService(nullptr);
    SetReflectionProbeLookupService(nullptr);
    ClearBlitMaterials();
    ClearCubemapFilterMaterials();
    ClearHaloMaterial();
    ClearDeferredMaterials();
    ClearLegacyDeferredMaterial();
    ClearScreenSpaceShadowMaterial();
    DestroyFlareManager();
    SetProjectorNodeSource(nullptr);
}
} // namespace cameramoduledetail

void RegisterCameraModule()
{
    Camera::RegisterObjectClass();
    Light::RegisterObjectClass();
    GUIElement::RegisterObjectClass();
    GUILayer::RegisterObjectClass();
    GUITexture::RegisterObjectClass();
    GUIText::RegisterObjectClass();
    StaticVertexLayout::Register(GUIVertexLayout(), kGUIVertexChannels);
    FlareLayer::RegisterObjectClass();
    SetCurrentCameraService(&cameramoduledetail::s_CurrentCameraProvider);
    SetRenderRegistriesService(&cameramoduledetail::s_Registries);
    SetCameraAspectService(&cameramoduledetail::s_CameraAspects);
    SetCameraListService(&cameramoduledetail::s_FrameSteps);
    SetRenderSettingsRenderingService(&cameramoduledetail::s_RenderSettingsRendering);
    SetScriptImageFilterHost(&cameramoduledetail::s_ScriptImageFilters);
    SetLightProbeLookupService(&cameramoduledetail::s_LightProbeLookup);
    SetReflectionProbeLookupService(&cameramoduledetail::s_ReflectionProbeLookup);
    EngineCallbacks::Get().activeSceneChanged.Register(&ApplyActiveRenderSettings);
    EngineCallbacks::Get().integratedScene.Register(&cameramoduledetail::RunLightingPassAfterSceneLoad);
    // The copy materials load on the first copy: the built-in resources carry no blit shaders yet, so
    // loading them with the graphics start-up would only report them missing.
    SetGraphicsBlitService(&cameramoduledetail::s_GraphicsBlit);
    InitBillboardModule();
    SetProjectorNodeSource(&kCameraProjectorNodes);
}

TESSALY_MODULE_REGISTRATION(tessaly_camera, &RegisterCameraModule, &cameramoduledetail::CleanupCameraModule);
