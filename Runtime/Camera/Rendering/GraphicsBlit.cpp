#include "Runtime/Camera/Rendering/GraphicsBlit.h"

#include <cstdio>

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Camera/Rendering/ImageFilterChain.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Graphics/CurrentCameraService.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/Glintwork/SubProgram.h"
#include "Runtime/Shaders/Glintwork/SubShader.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/SharedMaterialData.h"

namespace graphicsblitdetail
{
// Hidden, not saved, not unloaded with scenes.
constexpr uint32_t kBlitMaterialHideFlags = 61;
// Inside the unit projection's depth range (-1, 100).
constexpr float kQuadDepth = 0.1f;
// A texture whose image is padded up to the device's size samples only its own share.
constexpr int32_t kPaddedTextureUsage = 6;

Material* s_CopyMaterial = nullptr;
Material* s_DepthCopyMaterial = nullptr;

void LoadBlitMaterial(Material*& material, const char* shaderName)
{
    if (material != nullptr)
        return;
    ScriptMapper* mapper = ScriptMapperInstance();
    Shader* shader = mapper != nullptr ? mapper->FindShaderByName(shaderName) : nullptr;
    if (shader == nullptr)
    {
        ErrorString("Unable to use Blit. Shader is not yet initialized!");
        return;
    }
    material = Material::CreateFromShader(*shader, kBlitMaterialHideFlags);
}

int32_t MainTexName()
{
    static FastPropertyName name;
    if (name.index == -1)
        name.AssignFromName("_MainTex");
    return name.index;
}

// The target changes only when asked, or when the current one cannot simply be drawn over.
void SetBlitRenderTarget(GfxDevice& device, RenderTexture* destination, uint32_t flags, int32_t slice)
{
    RenderTexture* active = RenderTexture::GetActiveTarget();
    const bool activeMultisampled = active != nullptr && active->m_AntiAliasing > 1;
    if ((flags & kBlitSetTarget) == 0 && !activeMultisampled && !device.HasRandomWriteTargets())
        return;
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
    if (!GetBlitTargetSurfaces(device, destination, color, depth))
        return;
    if (destination != nullptr && color != nullptr && color->samples >= 2 &&
        ResolvesThroughSurfaceFlags(*GraphicsCapsInstance()))
        MarkSurfacesForResolve(device, color, depth);
    constexpr uint32_t kLoadAfterMultisampled = 2;
    RenderSurfaceBase* const colors[1] = {color};
    RenderTexture* const textures[1] = {destination};
    RenderTexture::SetActiveTargets(1, colors, depth, textures, 0, slice, 0,
                                    activeMultisampled ? kLoadAfterMultisampled : 0u);
}

struct TextureRect
{
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
};

TextureRect SourceRect(const Texture* source)
{
    TextureRect rect;
    if (source != nullptr && source->GetUsageMode() == kPaddedTextureUsage && source->GetGPUWidth() > 0 &&
        source->GetGPUHeight() > 0)
    {
        rect.width = float(source->GetWidth()) / float(source->GetGPUWidth());
        rect.height = float(source->GetHeight()) / float(source->GetGPUHeight());
    }
    return rect;
}

void DrawFullScreenQuad(GfxDevice& device, const Glintwork::SubProgram& vertex, const TextureRect& rect, bool flip)
{
    const float u0 = rect.x;
    const float u1 = rect.x + rect.width;
    float vA = rect.y;
    float vB = rect.y + rect.height;
    if (flip)
        std::swap(vA, vB);
    const uint32_t channels = vertex.GetChannelMask();
    device.ImmediateBegin(kPrimitiveQuads, &channels);
    device.ImmediateColor(1.0f, 1.0f, 1.0f, 1.0f);
    device.ImmediateTexCoordAll(u0, vA, 0.0f);
    device.ImmediateVertex(0.0f, 0.0f, kQuadDepth);
    device.ImmediateTexCoordAll(u0, vB, 0.0f);
    device.ImmediateVertex(0.0f, 1.0f, kQuadDepth);
    device.ImmediateTexCoordAll(u1, vB, 0.0f);
    device.ImmediateVertex(1.0f, 1.0f, kQuadDepth);
    device.ImmediateTexCoordAll(u1, vA, 0.0f);
    device.ImmediateVertex(1.0f, 0.0f, kQuadDepth);
    device.ImmediateEnd();
}

// The device's matrices and the keyword set come back on every way out.
class BlitStateScope
{
public:
    BlitStateScope(GfxDevice& device, GlobalShaderState& state)
        : m_Device(device), m_State(state), m_World(device.GetWorldMatrix()), m_View(device.GetViewMatrix()),
          m_Projection(device.GetProjectionMatrix()), m_Keywords(state.keywords)
    {
    }
    ~BlitStateScope()
    {
        m_State.keywords = m_Keywords;
        m_Device.RecordWorldMatrix(m_World);
        m_Device.RecordViewMatrix(m_View);
        m_Device.RecordProjectionMatrix(m_Projection);
    }
    BlitStateScope(const BlitStateScope&) = delete;
    BlitStateScope& operator=(const BlitStateScope&) = delete;

private:
    GfxDevice& m_Device;
    GlobalShaderState& m_State;
    Matrix4x4f m_World;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
    KeywordBitSet m_Keywords;
};
} // namespace graphicsblitdetail

bool GetBlitTargetSurfaces(GfxDevice& device, RenderTexture* destination, RenderSurfaceBase*& color,
                           RenderSurfaceBase*& depth)
{
    if (destination == nullptr)
    {
        color = device.GetBackBufferColorSurface();
        depth = device.GetBackBufferDepthSurface();
        return true;
    }
    if (!destination->CreateIfNeeded())
        return false;
    color = destination->GetColorSurface();
    depth = destination->GetDepthSurface();
    const ImageFilterChain& chain = ImageFilterChain::Current();
    if (chain.filterRunning && destination == chain.finalTarget && chain.source != nullptr &&
        destination->GetWidth() == chain.source->GetWidth() && destination->GetHeight() == chain.source->GetHeight())
        depth = chain.source->GetDepthSurface();
    return true;
}

bool ResolvesThroughSurfaceFlags(const GraphicsCaps& caps)
{
    return caps.hasMultisampling && caps.needsExplicitMSAAResolve;
}

void MarkSurfacesForResolve(GfxDevice& device, RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    // The flag that has the device resolve the surface where it is drawn; every other flag is cleared.
    constexpr uint32_t kSurfaceResolveFlag = 4;
    if (color == nullptr || color->samples < 2)
        return;
    device.SetRenderSurfaceFlags(color, kSurfaceResolveFlag, 0);
    if (depth != nullptr)
        device.SetRenderSurfaceFlags(depth, kSurfaceResolveFlag, 0);
}

void LoadBlitMaterials()
{
    using namespace graphicsblitdetail;
    LoadBlitMaterial(s_CopyMaterial, "Hidden/BlitCopy");
    LoadBlitMaterial(s_DepthCopyMaterial, "Hidden/BlitCopyDepth");
}

Material* GetBlitCopyMaterial()
{
    if (graphicsblitdetail::s_CopyMaterial == nullptr)
        LoadBlitMaterials();
    return graphicsblitdetail::s_CopyMaterial;
}

void ClearBlitMaterials()
{
    graphicsblitdetail::s_CopyMaterial = nullptr;
    graphicsblitdetail::s_DepthCopyMaterial = nullptr;
}

void BlitCopy(GlobalShaderState& state, Texture* source, RenderTexture* destination)
{
    using namespace graphicsblitdetail;
    if (source == nullptr && destination != nullptr)
    {
        // No source: the frame being drawn is copied, as much of it as the rendering camera covers.
        CurrentCameraService* cameras = GetCurrentCameraService();
        const RectInt rect = cameras != nullptr && cameras->HasCurrentCamera()
                                 ? cameras->ComputeCurrentCameraPixelRect()
                                 : RectInt{0, 0, destination->GetGPUWidth(), destination->GetGPUHeight()};
        destination->GrabRect(rect.x, rect.y, rect.width, rect.height);
        return;
    }
    const RenderTexture* sourceTarget = dynamic_cast<RenderTexture*>(source);
    const bool depth = sourceTarget != nullptr && RenderTexture::IsDepthColorFormat(sourceTarget->m_ColorFormat);
    Material*& material = depth ? s_DepthCopyMaterial : s_CopyMaterial;
    if (material == nullptr)
        LoadBlitMaterials();
    if (material == nullptr)
        return;
    BlitMaterial(state, source, destination, *material, -1, kBlitSetTarget);
}

void BlitMaterial(GlobalShaderState& state, Texture* source, RenderTexture* destination, Material& material,
                  int32_t pass, uint32_t flags, int32_t slice, const Vector2f& scale, const Vector2f& offset)
{
    if ((flags & kBlitBindSource) == 0 && material.HasPropertyId(graphicsblitdetail::MainTexName()))
        flags |= kBlitBindSource;
    SharedMaterialData* data = material.RetainSharedData();
    if (data == nullptr)
        return;
    BlitWithMaterial(state, source, destination, *data, material.GetName(), material.GetShaderOrDefault(), pass, flags,
                     slice, scale, offset);
    data->DropReference(kMemMaterial);
}

void BlitWithMaterial(GlobalShaderState& state, Texture* source, RenderTexture* destination,
                      const SharedMaterialData& material, const char* materialName, Shader* shader, int32_t pass,
                      uint32_t flags, int32_t slice, const Vector2f& scale, const Vector2f& offset)
{
    using namespace graphicsblitdetail;
    GfxDevice* device = GfxDeviceInstance();
    Glintwork::IntShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (device == nullptr || runtime == nullptr || runtime->GetSubShaderCount() == 0)
        return;
    const Glintwork::SubShader& subShader = runtime->GetSubShader(0);
    const int32_t passCount = subShader.GetPassCount();
    int32_t first = 0;
    int32_t end = passCount;
    if (pass != -1)
    {
        if (pass < 0 || pass >= passCount)
        {
            char message[512];
            std::snprintf(message, sizeof(message),
                          "Invalid pass number (%d) for Graphics.Blit (Material \"%s\" with %d passes)", pass,
                          materialName, passCount);
            ErrorString(message);
            return;
        }
        first = pass;
        end = pass + 1;
    }

    BlitStateScope scope(*device, state);
    Matrix4x4f projection;
    projection.MakeOrthographic(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
    device->RecordProjectionMatrix(projection);
    Matrix4x4f view;
    device->RecordViewMatrix(view.MakeIdentity());
    SetBlitRenderTarget(*device, destination, flags, slice);

    float texelX = 1.0f;
    float texelY = 1.0f;
    if (source != nullptr)
        source->GetTexelSize(&texelX, &texelY);
    const bool flip = source != nullptr && texelY < 0.0f;
    const TextureRect rect = SourceRect(source);
    state.keywords.OrWith(material.keywords);

    ShaderPropertySheet sheet(kMemTempAlloc);
    if ((flags & kBlitBindSource) != 0)
    {
        const float scaleValues[2] = {scale.x, scale.y};
        const float offsetValues[2] = {offset.x, offset.y};
        sheet.SetTextureValueScaleOffset(MainTexName(), source, scaleValues, offsetValues);
    }
    for (int32_t index = first; index < end; ++index)
    {
        ShaderPass* shaderPass = subShader.GetPass(index);
        const Glintwork::SubProgram* vertex =
            shaderPass != nullptr
                ? shaderPass->Apply(material.stateHash, &material.properties, state, shader, nullptr, nullptr)
                : nullptr;
        if (vertex == nullptr)
            continue;
        device->ApplyShaderPropertiesCopy(sheet);
        DrawFullScreenQuad(*device, *vertex, rect, flip);
    }
}

void GraphicsBlit::Blit(GlobalShaderState& context, Texture* source, RenderTexture* destination)
{
    BlitCopy(context, source, destination);
}

void GraphicsBlit::BlitMaterial(GlobalShaderState& context, Texture* source, RenderTexture* destination,
                                SharedMaterialData& material, const char* materialName, Shader* shader, int32_t pass,
                                uint32_t flags)
{
    BlitWithMaterial(context, source, destination, material, materialName, shader, pass, flags);
}
