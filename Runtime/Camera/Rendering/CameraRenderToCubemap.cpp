#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/Rendering/CameraRenderFlags.h"
#include "Runtime/Camera/Rendering/GraphicsBlit.h"
#include "Runtime/Camera/Rendering/RenderStateBackup.h"
#include "Runtime/Camera/Rendering/SceneBeforeRenderWork.h"
#include "Runtime/Camera/Shadows/CubeFaceOrientation.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"

namespace camerarendertocubemapdetail
{
constexpr int32_t kDepth24 = 2;
constexpr int32_t kDefaultColorFormat = 7;
constexpr float kFaceFieldOfView = 90.0f;

bool IsReadableFaceFormat(int32_t format)
{
    return format == kTexFormatRGB24 || format == kTexFormatRGBA32 || format == kTexFormatARGB32;
}

// A cubemap must be readable and of a format its faces can be read into; a render texture must be a cube.
bool IsUsableCubeTarget(Cubemap* cubemap, RenderTexture* cubeTexture, int32_t instanceID)
{
    if (cubemap != nullptr)
    {
        if (!cubemap->IsReadable())
        {
            ErrorStringObject("Unable to render to cubemap, make sure it's marked as'Readable'", instanceID);
            return false;
        }
        if (!IsReadableFaceFormat(cubemap->GetTextureFormat()))
        {
            ErrorStringObject("Unsupported cubemap format - needs to be RGBA32, ARGB32 or RGB24", instanceID);
            return false;
        }
        return true;
    }
    if (cubeTexture != nullptr)
    {
        if (cubeTexture->GetTextureDimension() != kTexDimCube)
        {
            ErrorStringObject("Render texture must be a cubemap", instanceID);
            return false;
        }
        return true;
    }
    ErrorStringObject("A valid Cubemap texture or render texture must be provided", instanceID);
    return false;
}

// The rendered face into the cubemap's pixels, or copied into the render texture's face.
void CopyFace(GlobalShaderState& global, RenderTexture* temporary, Cubemap* cubemap, RenderTexture* cubeTexture,
              int face, int32_t size)
{
    if (cubemap != nullptr)
    {
        RenderTexture::SetActiveTarget(temporary);
        cubemap->ReadPixels(face, 0, 0, size, size, 0, 0, false, false);
    }
    else if (Material* copy = GetBlitCopyMaterial())
    {
        RenderTexture::SetActiveTarget(cubeTexture, 0, face);
        BlitMaterial(global, temporary, cubeTexture, *copy, -1, 0, face);
    }
}

// The camera's targets and projection parameters as the faces' render found them.
struct SavedCamera
{
    PPtr<RenderTexture> targetTexture;
    int32_t colorCount = 0;
    RenderSurfaceBase* colors[Camera::kMaxTargetColorSurfaces] = {};
    RenderSurfaceBase* depth = nullptr;
    float fieldOfView = 0.0f;
    float aspect = 0.0f;
    int32_t renderingPath = 0;
};
} // namespace camerarendertocubemapdetail

bool Camera::RenderToCubemap(Texture* target, int32_t faceMask)
{
    using namespace camerarendertocubemapdetail;
    Cubemap* cubemap = dynamic_cast<Cubemap*>(target);
    RenderTexture* cubeTexture = cubemap == nullptr ? dynamic_cast<RenderTexture*>(target) : nullptr;
    if (!IsUsableCubeTarget(cubemap, cubeTexture, GetInstanceID()))
        return false;

    GfxDevice* device = GfxDeviceInstance();
    GlobalShaderState* global = GlobalShaderStateInstance();
    TemporaryRenderTexturePool* pool = TemporaryRenderTexturePoolInstance();
    if (device == nullptr || global == nullptr || pool == nullptr)
        return false;
    const bool beganFrame = !device->IsInsideFrame();
    if (beganFrame)
        device->BeginFrame();
    if (!device->IsInsideFrame())
    {
        device->EndFrame();
        return false;
    }
    RunSceneBeforeRenderWork();

    const int32_t size = target->GetWidth();
    const int32_t format = cubeTexture != nullptr ? cubeTexture->m_ColorFormat : kDefaultColorFormat;
    const int32_t samples = cubeTexture != nullptr ? cubeTexture->m_AntiAliasing : 1;
    RenderTexture* temporary = pool->Acquire(size, size, kDepth24, format, 0, 0, 0, samples);
    if (temporary == nullptr)
    {
        ErrorStringObject("Error while rendering to cubemap - failed to get temporary render texture", GetInstanceID());
        if (beganFrame)
            device->EndFrame();
        return false;
    }

    const RenderStateBackup backup(*device, global->properties);
    if (CameraList* list = CameraListInstance())
        list->SetCurrentCamera(this);
    SavedCamera saved;
    saved.targetTexture = m_TargetTexture;
    saved.colorCount = m_TargetColorSurfaceCount;
    for (int i = 0; i < kMaxTargetColorSurfaces; ++i)
        saved.colors[i] = m_TargetColorSurfaces[i];
    RenderTexture* savedOwners[kMaxTargetColorSurfaces];
    for (int i = 0; i < kMaxTargetColorSurfaces; ++i)
        savedOwners[i] = m_TargetColorOwners[i];
    saved.depth = m_TargetDepthSurface;
    saved.fieldOfView = m_FieldOfView;
    saved.aspect = m_Aspect;
    saved.renderingPath = m_RenderingPath;
    const uint32_t savedImplicit = m_Implicit & (kImplicitAspect | kImplicitFieldOfView);

    SetTargetBuffersFromTexture(temporary);
    SetFieldOfView(kFaceFieldOfView);
    SetAspect(1.0f);
    DirtyProjection();
    // Faces are rendered forward: the deferred paths' intermediate targets are not made per face.
    if (GetRenderingPath() > kRenderPathForward)
        m_RenderingPath = kRenderPathForward;

    const Vector3f position = GetPosition();
    device->SetInvertedCulling(true);
    for (int face = 0; face < kCubeFaceCount; ++face)
    {
        if ((faceMask & (1 << face)) == 0)
            continue;
        RenderTexture::SetActiveTarget(temporary);
        SetWorldToCameraMatrix(CubeFaceView(face, position));
        CameraCullingOutput output;
        CullWithReplacement(nullptr, "", output);
        UpdateVelocity();
        Render(output, global->properties, nullptr, kRenderEvenWhenDisabled | kRenderSetsTargetAndViewport);
        m_IntermediateRenderers.Truncate(0);
        CopyFace(*global, temporary, cubemap, cubeTexture, face, size);
    }

    m_Implicit |= kImplicitWorldToCamera;
    m_Dirty |= kWorldToCameraDirty;
    m_RenderingPath = saved.renderingPath;
    m_FieldOfView = saved.fieldOfView;
    m_Aspect = saved.aspect;
    m_Implicit = (m_Implicit & ~(kImplicitAspect | kImplicitFieldOfView)) | savedImplicit;
    m_Dirty |= kAllDirty;
    SetTargetBuffers(saved.targetTexture, saved.colorCount, saved.colors, saved.depth, savedOwners);
    backup.Restore(*device, global->properties);
    device->SetInvertedCulling(false);
    pool->Release(temporary);
    if (cubemap != nullptr)
    {
        cubemap->SetStoredColorSpace(1);
        cubemap->Apply(true, false);
    }
    if (beganFrame)
        device->EndFrame();
    return true;
}
