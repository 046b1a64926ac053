#include "Runtime/Camera/Rendering/RenderStateBackup.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Camera/Rendering/CameraRenderFlags.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/GfxDevice/WorldClipPlanes.h"
#include "Runtime/Graphics/RenderTexture.h"

namespace renderstatebackupdetail
{
// The words of a sheet's texture binding that say what is bound.
constexpr int kBoundTextureWord = 0;
constexpr int kBoundDimensionWord = 1;
constexpr int kBoundVRUsageWord = 3;

int32_t DepthTextureName()
{
    static const int32_t name = FastPropertyName::IdFromName("_CameraDepthTexture");
    return name;
}

int32_t DepthNormalsTextureName()
{
    static const int32_t name = FastPropertyName::IdFromName("_CameraDepthNormalsTexture");
    return name;
}
} // namespace renderstatebackupdetail

namespace rsbd = renderstatebackupdetail;

RenderStateBackup::RenderStateBackup(GfxDevice& device, const ShaderPropertySheet& globals)
    : m_Viewport(device.GetViewport()), m_Scissor(device.GetScissorRect()),
      m_ActiveTarget(PPtr<RenderTexture>(RenderTexture::GetActiveTarget()).GetInstanceID()),
      m_SRGBWrite(device.GetSRGBWrite()), m_ScissorEnabled(device.IsScissorEnabled()), m_World(device.GetWorldMatrix()),
      m_View(device.GetViewMatrix()), m_Projection(device.GetProjectionMatrix()),
      m_DepthTexture(SaveTexture(globals, rsbd::DepthTextureName())),
      m_DepthNormalsTexture(SaveTexture(globals, rsbd::DepthNormalsTextureName()))
{
    if (const CameraList* list = CameraListInstance())
        m_CurrentCamera = PPtr<Camera>(list->CurrentCamera()).GetInstanceID();
}

void RenderStateBackup::Restore(GfxDevice& device, ShaderPropertySheet& globals) const
{
    Camera* camera = PPtr<Camera>(m_CurrentCamera).Dereference();
    if (CameraList* list = CameraListInstance())
        list->SetCurrentCamera(camera);
    if (camera != nullptr)
        camera->SetupRenderWithCurrentMatrices(globals, kRenderWithoutTargetCopy);
    RenderTexture::SetActiveTarget(PPtr<RenderTexture>(m_ActiveTarget).Dereference());
    device.SetSRGBWrite(m_SRGBWrite);
    device.SetViewport(m_Viewport);
    if (m_ScissorEnabled)
        device.SetScissorRect(m_Scissor);
    else
        device.DisableScissor();
    // Setting the view resets the world, so the world comes last.
    device.RecordProjectionMatrix(m_Projection);
    device.RecordViewMatrix(m_View);
    device.RecordWorldMatrix(m_World);
    ComputeWorldClipPlanes(static_cast<GfxDeviceBase&>(device));
    RestoreTexture(globals, rsbd::DepthTextureName(), m_DepthTexture);
    RestoreTexture(globals, rsbd::DepthNormalsTextureName(), m_DepthNormalsTexture);
}

RenderStateBackup::TextureBinding RenderStateBackup::SaveTexture(const ShaderPropertySheet& globals, int32_t name)
{
    const int32_t position = globals.Find(kShaderPropTexture, name);
    if (position < 0)
        return TextureBinding{};
    const ShaderPropertySheet::TextureEntry& entry = globals.TextureAt(position);
    return TextureBinding{true, uint32_t(entry.words[rsbd::kBoundTextureWord]), entry.words[rsbd::kBoundDimensionWord],
                          entry.words[rsbd::kBoundVRUsageWord]};
}

void RenderStateBackup::RestoreTexture(ShaderPropertySheet& globals, int32_t name, const TextureBinding& binding)
{
    // A property the render added is left bound to nothing.
    if (binding.present || globals.Find(kShaderPropTexture, name) >= 0)
        globals.SetTextureIdValue(name, binding.texture, binding.dimension, binding.vrUsage);
}
