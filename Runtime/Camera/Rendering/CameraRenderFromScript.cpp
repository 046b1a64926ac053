#include <optional>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/ParticleSystemService.h"
#include "Runtime/Camera/Rendering/CameraRenderFlags.h"
#include "Runtime/Camera/Rendering/RenderStateBackup.h"
#include "Runtime/Camera/Rendering/SceneBeforeRenderWork.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/TextureService.h"
#include "Runtime/Shaders/GlobalShaderState.h"

void RunSceneBeforeRenderWork()
{
    if (ParticleSystemBeforeRenderHook hook = GetParticleSystemBeforeRenderHook())
        hook();
    if (TextureService* textures = GetTextureService())
        textures->UpdateTextures();
}

void Camera::RenderFromScript(uint32_t flags, Shader* replacementShader, const char* replacementTag)
{
    GfxDevice* device = GfxDeviceInstance();
    GlobalShaderState* global = GlobalShaderStateInstance();
    if (device == nullptr || global == nullptr)
        return;
    RunSceneBeforeRenderWork();
    EngineCallbacks::Get().scriptCameraRenderStarting.Invoke(*this);
    std::optional<RenderStateBackup> backup;
    if ((flags & kRenderKeepsDeviceState) == 0)
        backup.emplace(*device, global->properties);
    if (CameraList* list = CameraListInstance())
        list->SetCurrentCamera(this);
    if ((m_Implicit & kImplicitAspect) != 0)
        ResetAspect();

    CameraCullingOutput output;
    CullWithReplacement(replacementShader, replacementTag, output);
    const bool beganFrame = !device->IsInsideFrame();
    if (beganFrame)
        device->BeginFrame();
    if (!device->IsInsideFrame())
    {
        device->EndFrame();
        return;
    }
    UpdateVelocity();
    const uint32_t renderFlags =
        flags | kRenderEvenWhenDisabled | (replacementShader != nullptr ? kRenderWithoutScriptCallbacks : 0u);
    // Resolved again afterwards: the render's scripts may have destroyed the camera.
    const int32_t id = GetInstanceID();
    Render(output, global->properties, nullptr, renderFlags);
    if (Camera* rendered = PPtr<Camera>(id).Dereference())
        rendered->GetIntermediateRenderers().Truncate(0);
    if (backup)
        backup->Restore(*device, global->properties);
    if (beganFrame)
        device->EndFrame();
}
