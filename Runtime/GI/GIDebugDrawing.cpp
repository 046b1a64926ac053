#include "Runtime/GI/GIDebugDrawing.h"

#include <algorithm>

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Allocator/PageBumpAllocator.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/GI/GIMetaPass.h"
#include "Runtime/GI/GITexture.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"
#include "Runtime/Graphics/Renderer/MeshRenderer.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/Glintwork/SubProgram.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
enum DebugMaterial
{
    kTextureMaterial,
    kColourMaterial,
    kUVOverlayMaterial,
    kDebugMaterialCount,
};
const char* const kDebugShaderNames[kDebugMaterialCount] = {"Hidden/GIDebug/TextureUV", "Unlit/Color",
                                                            "Hidden/GIDebug/UV1sAsPositions"};
constexpr uint32_t kDebugMaterialHideFlags = 61;

const ColorRGBAf kWireColour(125.0f / 255.0f, 176.0f / 255.0f, 250.0f / 255.0f, 95.0f / 255.0f);
const ColorRGBAf kBorderColour(1.0f, 1.0f, 1.0f, 1.0f);
const ColorRGBAf kUnscaledBorderColour(242.0f / 255.0f, 184.0f / 255.0f, 68.0f / 255.0f, 1.0f);
const float kIdentityST[4] = {1.0f, 1.0f, 0.0f, 0.0f};

struct DebugNames
{
    int32_t mainTex = FastPropertyName::IdFromName("_MainTex");
    int32_t staticUV1 = FastPropertyName::IdFromName("_StaticUV1");
    int32_t decodeHDR = FastPropertyName::IdFromName("_Decode_HDR");
    int32_t convertToLinear = FastPropertyName::IdFromName("_ConvertToLinearSpace");
    int32_t colour = FastPropertyName::IdFromName("_Color");
};

const DebugNames& DebugPropertyNames()
{
    static const DebugNames names;
    return names;
}

// Made on first use and kept; looked up again while its shader is missing, and made anew once the
// shader it was made from is gone (a reloaded shader is a new object).
Material* GetGIDebugMaterial(DebugMaterial which)
{
    static int32_t s_Materials[kDebugMaterialCount] = {};
    if (Material* material = s_Materials[which] != 0 ? PPtr<Material>(s_Materials[which]).Dereference() : nullptr)
    {
        if (PPtr<Shader>(material->GetShaderInstanceID()).Dereference() != nullptr)
            return material;
        DestroyObjectByInstanceID(material->GetInstanceID());
    }
    const ScriptMapper* mapper = ScriptMapperInstance();
    Shader* shader = mapper != nullptr ? mapper->FindShaderByName(kDebugShaderNames[which]) : nullptr;
    Material* material = shader != nullptr ? Material::CreateFromShader(*shader, kDebugMaterialHideFlags) : nullptr;
    s_Materials[which] = material != nullptr ? material->GetInstanceID() : 0;
    return material;
}

const Glintwork::SubProgram* ApplyPass(Material& material)
{
    GlobalShaderState* state = GlobalShaderStateInstance();
    return state != nullptr ? material.ApplyPass(0, *state) : nullptr;
}

struct TextureDecoding
{
    Vector4f decodeHDR;
    float convertToLinear;
    float staticUV1;
};

TextureDecoding DecodingOf(int32_t type)
{
    const float gamma = ActiveColorSpaceSetting() == 0 ? 1.0f : 0.0f;
    switch (type)
    {
    case kGITextureEmission:
        return {Vector4f(97.0f, 1.0f, 0.0f, 1.0f), gamma, 0.0f};
    case kGITextureIrradiance:
        return {Vector4f(5.0f, 1.0f, 0.0f, 1.0f), gamma, 0.0f};
    case 5:
        return {Vector4f(5.0f, 1.0f, 0.0f, 1.0f), 0.0f, 1.0f};
    case 6:
        return {Vector4f(-1.0f, 1.0f, 0.0f, 0.0f), 0.0f, 1.0f};
    default:
        return {Vector4f(-1.0f, 1.0f, 0.0f, 0.0f), 0.0f, 0.0f};
    }
}

const Glintwork::SubProgram* ApplyGIDebugTextureMaterial(Texture& texture, int32_t type, const float (&st)[4])
{
    Material* material = GetGIDebugMaterial(kTextureMaterial);
    GfxDevice* device = GfxDeviceInstance();
    if (material == nullptr || device == nullptr)
        return nullptr;
    const DebugNames& names = DebugPropertyNames();
    const TextureDecoding decoding = DecodingOf(type);
    material->SetTextureProperty(names.mainTex, &texture);
    material->SetFloatProperty(names.staticUV1, decoding.staticUV1);
    const Vector4f& decode = decoding.decodeHDR;
    material->SetColorProperty(names.decodeHDR, ColorRGBAf(decode.x, decode.y, decode.z, decode.w));
    material->SetFloatProperty(names.convertToLinear, decoding.convertToLinear);
    SetGILightmapST(*device, st);
    return ApplyPass(*material);
}

const Glintwork::SubProgram* ApplyDebugColorMaterial(const ColorRGBAf& colour)
{
    Material* material = GetGIDebugMaterial(kColourMaterial);
    GfxDevice* device = GfxDeviceInstance();
    if (material == nullptr || device == nullptr)
        return nullptr;
    material->SetColorProperty(DebugPropertyNames().colour, colour);
    SetGILightmapST(*device, kIdentityST);
    return ApplyPass(*material);
}

const Glintwork::SubProgram* ApplyUVOverlayMaterial(const ColorRGBAf& colour, const float (&st)[4],
                                                    GIDebugLightmapKind kind)
{
    Material* material = GetGIDebugMaterial(kUVOverlayMaterial);
    GfxDevice* device = GfxDeviceInstance();
    if (material == nullptr || device == nullptr)
        return nullptr;
    material->SetColorProperty(DebugPropertyNames().colour, colour);
    material->SetFloatProperty(DebugPropertyNames().staticUV1, kind == kGIDebugBakedLightmap ? 1.0f : 0.0f);
    SetGILightmapST(*device, st);
    return ApplyPass(*material);
}

// The applied program's channels: devices bind the immediate geometry to its inputs by them.
void DrawUnitQuad(GfxDevice& device, const Glintwork::SubProgram& program)
{
    const uint32_t channels = program.GetChannelMask();
    device.ImmediateBegin(kPrimitiveQuads, &channels);
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& corner : corners)
    {
        device.ImmediateTexCoordAll(corner[0], corner[1], 0.0f);
        device.ImmediateVertex(corner[0], corner[1], 0.0f);
    }
    device.ImmediateEnd();
}

void ScreenSize(const GfxDevice& device, int32_t& width, int32_t& height)
{
    if (const ScreenManager* screen = ScreenManagerInstancePtr())
    {
        width = screen->GetWidth();
        height = screen->GetHeight();
        return;
    }
    width = device.GetActiveTargetWidth();
    height = device.GetActiveTargetHeight();
}
} // namespace

RectInt GIDebugTextureRect(int32_t textureWidth, int32_t textureHeight, int32_t screenWidth, int32_t screenHeight,
                           float scale)
{
    if (scale <= 0.0f || textureWidth <= 0)
        return RectInt{5, 5, textureWidth, textureHeight};
    const int32_t across = int32_t((float(screenWidth) - 10.0f + 0.5f) * scale);
    const int32_t up = int32_t((float(screenHeight) - 10.0f + 0.5f) * scale);
    const float ratio = float(textureHeight) / float(textureWidth);
    const int32_t height = std::min(int32_t(ratio * float(across)), up);
    return RectInt{5, 5, int32_t(float(height) / ratio), height};
}

void DrawGIDebugBounds(const AABB& bounds)
{
    GfxDevice* device = GfxDeviceInstance();
    if (device == nullptr)
        return;
    const Matrix4x4f world = device->GetWorldMatrix();
    device->RecordWorldMatrix(Matrix4x4f::identity);
    const Glintwork::SubProgram* program = ApplyDebugColorMaterial(kWireColour);
    if (program == nullptr)
    {
        device->RecordWorldMatrix(world);
        return;
    }
    const uint32_t channels = program->GetChannelMask();
    const Vector3f grown = bounds.m_Extent + bounds.m_Extent * 0.01f;
    const Vector3f low = bounds.m_Center - grown, high = bounds.m_Center + grown;
    // The corners of a face at height y, in order round it.
    const float corners[4][2] = {{low.x, low.z}, {high.x, low.z}, {high.x, high.z}, {low.x, high.z}};
    for (const float y : {low.y, high.y})
    {
        device->ImmediateBegin(kPrimitiveLines, &channels);
        for (int i = 0; i < 4; ++i)
        {
            const auto& from = corners[i];
            const auto& to = corners[(i + 1) % 4];
            device->ImmediateVertex(from[0], y, from[1]);
            device->ImmediateVertex(to[0], y, to[1]);
        }
        device->ImmediateEnd();
    }
    for (const auto& corner : corners)
    {
        device->ImmediateBegin(kPrimitiveLines, &channels);
        device->ImmediateVertex(corner[0], low.y, corner[1]);
        device->ImmediateVertex(corner[0], high.y, corner[1]);
        device->ImmediateEnd();
    }
    device->RecordWorldMatrix(world);
}

void DrawGIDebugTexture(Texture* texture, GIDebugLightmapKind kind, BaseRenderer* renderer, int32_t type, float scale)
{
    GfxDevice* device = GfxDeviceInstance();
    if (texture == nullptr || device == nullptr)
        return;
    const RectInt viewport = device->GetViewport();
    const Matrix4x4f view = device->GetViewMatrix(), world = device->GetWorldMatrix();
    const Matrix4x4f projection = device->GetProjectionMatrix();
    int32_t screenWidth = 0, screenHeight = 0;
    ScreenSize(*device, screenWidth, screenHeight);
    const RectInt rect =
        GIDebugTextureRect(texture->GetWidth(), texture->GetHeight(), screenWidth, screenHeight, scale);
    const RectInt border{rect.x - 1, rect.y - 1, rect.width + 2, rect.height + 2};

    Matrix4x4f unit;
    unit.MakeOrthographic(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f);
    device->RecordProjectionMatrix(unit);
    device->RecordViewMatrix(Matrix4x4f::identity);
    device->RecordWorldMatrix(Matrix4x4f::identity);
    const Glintwork::SubProgram* borderProgram =
        ApplyDebugColorMaterial(scale > 0.0f ? kBorderColour : kUnscaledBorderColour);
    if (borderProgram != nullptr)
    {
        device->SetViewport(border);
        DrawUnitQuad(*device, *borderProgram);
    }
    const Glintwork::SubProgram* textureProgram = ApplyGIDebugTextureMaterial(*texture, type, kIdentityST);
    if (textureProgram != nullptr)
    {
        device->SetViewport(rect);
        DrawUnitQuad(*device, *textureProgram);
    }
    auto* meshRenderer = dynamic_cast<MeshRenderer*>(renderer);
    if (borderProgram != nullptr && textureProgram != nullptr && meshRenderer != nullptr && scale > 0.0f)
        DrawRendererUVOverlay(kind, *meshRenderer);
    device->SetViewport(viewport);
    device->RecordProjectionMatrix(projection);
    device->RecordViewMatrix(view);
    device->RecordWorldMatrix(world);
}

void DrawRendererUVOverlay(GIDebugLightmapKind kind, MeshRenderer& renderer)
{
    GfxDevice* device = GfxDeviceInstance();
    if (device == nullptr)
        return;
    const RendererData& data = renderer.m_RendererData;
    Vector4f st(1.0f, 1.0f, 0.0f, 0.0f);
    if (kind == kGIDebugRealtimeLightmap)
    {
        const LightmapSettings* settings = LightmapSettingsInstance();
        if (const EnlightenRendererInformation* information =
                settings != nullptr ? settings->GetSceneMapping().FindRenderer(renderer.GetInstanceID()) : nullptr)
            st = GetRendererDynamicLightmapST(&renderer, *information);
    }
    else if (kind == kGIDebugBakedLightmap && data.staticBatchSubMeshCount == 0)
        st = data.lightmapST;
    const float scaleOffset[4] = {st.x, st.y, st.z, st.w};
    const Glintwork::SubProgram* pass = ApplyUVOverlayMaterial(kWireColour, scaleOffset, kind);
    if (pass == nullptr)
        return;
    const bool wireframe = device->GetWireframe();
    device->SetWireframe(true);
    RenderNodeQueue queue(kMemTempAlloc);
    // A clean node: one the renderer could not fill is released with the queue as it stands.
    if (queue.nodes.resize_fill(1, RenderNode{}, true))
    {
        PageBumpAllocator allocator(queue.pages);
        if (renderer.GetCachedMesh() != nullptr &&
            renderer.FillRenderNode(queue.GetNodes(), RenderNodeFillEntry{0.0f, 0, &allocator}) == 0)
        {
            const RenderNode& node = queue.GetNode(0);
            for (int slot = 0; slot < renderer.GetMaterialCount(); ++slot)
            {
                uint32_t subMesh = uint32_t(slot);
                if (node.staticBatchSubMeshCount != 0)
                    subMesh = std::min<uint32_t>(node.staticBatchFirstSubMesh + uint32_t(slot),
                                                 node.staticBatchFirstSubMesh + node.staticBatchSubMeshCount - 1u);
                node.renderCallback(queue.GetNodes(), 0, pass, subMesh);
            }
        }
    }
    device->SetWireframe(wireframe);
}
