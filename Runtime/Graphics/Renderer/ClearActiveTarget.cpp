#include "Runtime/Graphics/Renderer/ClearActiveTarget.h"

#include <algorithm>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Files/ReportMessageOnce.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/Glintwork/SubShader.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPass.h"

namespace clearactivetargetdetail
{
// The clear shader's passes: colour and depth, colour alone, depth alone.
enum ClearPass
{
    kClearColorAndDepthPass = 0,
    kClearColorPass = 1,
    kClearDepthPass = 2,
};

// The target is as large as its bound mip level.
bool ViewportCoversTarget(GfxDevice& device)
{
    const int mip = static_cast<GfxDeviceBase&>(device).GetActiveMipLevel();
    const int32_t width = std::max(1, device.GetActiveTargetWidth() >> mip);
    const int32_t height = std::max(1, device.GetActiveTargetHeight() >> mip);
    const RectInt viewport = device.GetViewport();
    return viewport.x <= 0 && viewport.y <= 0 && viewport.x + viewport.width >= width &&
           viewport.y + viewport.height >= height;
}

ShaderPass* FindClearPass(uint32_t clearFlags)
{
    Shader* shader = Shader::GetClearShader();
    Glintwork::IntShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr || runtime->GetSubShaderCount() == 0)
        return nullptr;
    const bool color = (clearFlags & kClearColor) != 0;
    const bool depth = (clearFlags & kClearDepth) != 0;
    const int32_t index = color && depth ? kClearColorAndDepthPass : (color ? kClearColorPass : kClearDepthPass);
    const Glintwork::SubShader& subShader = runtime->GetSubShader(0);
    return index < subShader.GetPassCount() ? subShader.GetPass(index) : nullptr;
}

// The quad covers the viewport at the clear depth.
void DrawClearQuad(GfxDevice& device, ShaderPass& pass, const ColorRGBAf& color, GlobalShaderState& passState,
                   float depth)
{
    ShaderPropertySheet properties(kMemTempAlloc);
    FastPropertyName colorName;
    colorName.AssignFromName("_Color");
    const float values[4] = {color.r, color.g, color.b, color.a};
    properties.SetVectorValue(colorName.index, values);
    if (pass.Apply(0, &properties, passState, Shader::GetClearShader(), nullptr, nullptr) == nullptr)
        return;
    const uint32_t positions = 1u << 0;
    device.ImmediateBegin(kPrimitiveQuads, &positions);
    device.ImmediateVertex(0.0f, 0.0f, depth);
    device.ImmediateVertex(0.0f, 1.0f, depth);
    device.ImmediateVertex(1.0f, 1.0f, depth);
    device.ImmediateVertex(1.0f, 0.0f, depth);
    device.ImmediateEnd();
}
} // namespace clearactivetargetdetail

void ClearActiveTarget(uint32_t clearFlags, const ColorRGBAf& color, int32_t stencil, GlobalShaderState& passState,
                       float depth)
{
    using namespace clearactivetargetdetail;
    GfxDevice* device = GfxDeviceInstance();
    if (device == nullptr || (clearFlags & (kClearColor | kClearDepth | kClearStencil)) == 0)
        return;
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    const bool deviceClearFits = caps.clearHonoursViewport || ViewportCoversTarget(*device);
    if ((deviceClearFits && !caps.clearsWithQuadOnly) || (clearFlags & (kClearColor | kClearDepth)) == 0)
    {
        const float values[4] = {color.r, color.g, color.b, color.a};
        device->ClearTarget(clearFlags, values, depth, stencil);
        return;
    }
    ShaderPass* pass = FindClearPass(clearFlags);
    if (pass == nullptr)
    {
        // Clearing the whole target would erase what other cameras drew around the viewport.
        ReportMessageOnce("The viewport cannot be cleared: the built-in clear shader is missing.", kLogError, 0);
        return;
    }
    DrawClearQuad(*device, *pass, color, passState, depth);
}
