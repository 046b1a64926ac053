#include "Runtime/Camera/GUILayer/GUITextureDrawing.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/GUILayer/GUIQuadGeometry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Mesh/StaticVertexLayout.h"
#include "Runtime/Graphics/Mesh/VertexChannelLayout.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/Glintwork/SubProgram.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

namespace guitexturedrawingdetail
{
constexpr const char* kGUITextureShaderName = "Hidden/Internal-GUITexture";
// Textures padded to a larger size on purpose keep their full-size coordinates.
constexpr int32_t kPaddedTextureUsage = 6;

// By instance id, so that a destroyed material or shader is found or made again.
int32_t s_Material = 0;
int32_t s_Shader = 0;
StaticVertexLayout s_VertexLayout;

bool IsPowerOfTwo(int32_t value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

float Snap(float value)
{
    return std::floor(value + 0.5f);
}
} // namespace guitexturedrawingdetail

namespace gtdd = guitexturedrawingdetail;

Material* GetGUITextureMaterial()
{
    if (Material* material = PPtr<Material>(gtdd::s_Material).Dereference())
        return material;
    const ScriptMapper* mapper = ScriptMapperInstance();
    Shader* shader = mapper != nullptr ? mapper->FindShaderByName(gtdd::kGUITextureShaderName) : nullptr;
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateFromShader(*shader, Material::kBuiltinHideFlags);
    gtdd::s_Material = material != nullptr ? material->GetInstanceID() : 0;
    gtdd::s_Shader = material != nullptr ? shader->GetInstanceID() : 0;
    return material;
}

Shader* GetGUITextureShader()
{
    return GetGUITextureMaterial() != nullptr ? PPtr<Shader>(gtdd::s_Shader).Dereference() : nullptr;
}

void ClearGUITextureMaterial()
{
    gtdd::s_Material = 0;
    gtdd::s_Shader = 0;
}

StaticVertexLayout& GUIVertexLayout()
{
    return gtdd::s_VertexLayout;
}

Vector2f MainTexScale(const Texture& texture, int32_t width, int32_t height)
{
    const bool powerOfTwo = gtdd::IsPowerOfTwo(width) && gtdd::IsPowerOfTwo(height);
    if (texture.GetTextureDimension() != kTexDim2D || powerOfTwo || texture.CanUseNonPowerOfTwoSize() ||
        texture.GetUsageMode() == gtdd::kPaddedTextureUsage)
        return Vector2f(1.0f, 1.0f);
    const int32_t skip = texture.HasMipMap() ? Texture::GetMasterTextureLimit() : 0;
    const auto ratio = [skip](int32_t size, int32_t allocated)
    {
        const int32_t shiftedAllocated = allocated >> skip;
        return shiftedAllocated < 1 ? 1.0f : float(size >> skip) / float(shiftedAllocated);
    };
    return Vector2f(ratio(width, texture.GetGPUWidth()), ratio(height, texture.GetGPUHeight()));
}

bool GUIGeometryDraw::Upload(GfxDevice& device, const GUIQuadGeometry& geometry)
{
    m_Buffer = AcquireDynamicVertexBuffer(device);
    const auto vertexCount = static_cast<uint32_t>(geometry.vertexCount);
    const auto indexCount = static_cast<uint32_t>(geometry.indexCount);
    if (m_Buffer == nullptr ||
        !m_Buffer->GetChunk(sizeof(GUIVertex), vertexCount, indexCount, kPrimitiveTriangles, m_Chunk))
    {
        m_Buffer = nullptr;
        return false;
    }
    std::memcpy(m_Chunk.vertices, geometry.vertices, vertexCount * sizeof(GUIVertex));
    std::memcpy(m_Chunk.indices, geometry.indices, indexCount * sizeof(uint16_t));
    m_Buffer->ReleaseChunk(m_Chunk, vertexCount, indexCount);
    return true;
}

void GUIGeometryDraw::Draw(GfxDevice& device, const Glintwork::SubProgram* vertexProgram)
{
    VertexChannelLayout* layout = gtdd::s_VertexLayout.layout;
    if (m_Buffer == nullptr || vertexProgram == nullptr || layout == nullptr)
        return;
    const uint32_t channels = vertexProgram->GetChannelMask();
    m_Buffer->DrawChunk(m_Chunk, &channels, kGUIVertexChannels, layout->GetDeclaration(device, channels), nullptr, 0);
}

void BuildDrawTextureGeometry(GUIQuadGeometry& out, const Rectf& screenRect, const Texture& texture,
                              const Rectf& sourceRect, int32_t left, int32_t right, int32_t top, int32_t bottom,
                              ColorRGBA32 color, float borderScale)
{
    float tw = 1.0f, th = 1.0f;
    texture.GetTexelSize(&tw, &th);
    const float su = tw * float(texture.GetWidth());
    const float sv = th * float(texture.GetHeight());
    const float x0 = gtdd::Snap(screenRect.x);
    const float x1 = gtdd::Snap(screenRect.x + screenRect.width);
    const float y0 = gtdd::Snap(screenRect.y);
    const float y1 = gtdd::Snap(screenRect.y + screenRect.height);
    const float uMin = su * sourceRect.x;
    const float uMax = su * (sourceRect.x + sourceRect.width);
    const float vMin = sv * sourceRect.y;
    const float vMax = sv * (sourceRect.y + sourceRect.height);
    if (left != 0 || right != 0 || top != 0 || bottom != 0)
    {
        const float xs[4] = {x0, x0 + float(left), x1 - float(right), x1};
        const float us[4] = {uMin, uMin + float(left) * tw * borderScale, uMax - float(right) * tw * borderScale, uMax};
        const float ys[4] = {y1, y1 - float(bottom), y0 + float(top), y0};
        const float vs[4] = {vMin, vMin + float(bottom) * th * borderScale, vMax - float(top) * th * borderScale, vMax};
        BuildNineSlice(out, xs, us, ys, vs, color);
        return;
    }
    // The source's bottom edge (vMin) lies on y1, its top on y0.
    const GUIVertex corners[4] = {
        GUIVertex{x0, y1, 0.0f, color, uMin, vMin}, GUIVertex{x1, y1, 0.0f, color, uMax, vMin},
        GUIVertex{x0, y0, 0.0f, color, uMin, vMax}, GUIVertex{x1, y0, 0.0f, color, uMax, vMax}};
    BuildSingleQuad(out, corners);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int32_t left, int32_t right,
                    int32_t top, int32_t bottom, ColorRGBA32 color, float borderScale, Material* material, int32_t pass)
{
    Material* guiMaterial = GetGUITextureMaterial();
    if (texture == nullptr)
    {
        ErrorString("DrawGUITexture: texture is null");
        return;
    }
    GfxDevice* device = GfxDeviceInstance();
    GlobalShaderState* passState = GlobalShaderStateInstance();
    Material* drawn = material != nullptr ? material : guiMaterial;
    if (device == nullptr || passState == nullptr || drawn == nullptr)
        return;

    GUIQuadGeometry geometry;
    BuildDrawTextureGeometry(geometry, screenRect, *texture, sourceRect, left, right, top, bottom, color, borderScale);
    static const int32_t mainTex = FastPropertyName::IdFromName("_MainTex");
    drawn->SetTextureProperty(mainTex, texture);
    drawn->SetTextureScaleAndOffset(mainTex, MainTexScale(*texture, texture->GetWidth(), texture->GetHeight()),
                                    Vector2f(0.0f, 0.0f));

    const int32_t passCount = drawn->PassCount();
    if (pass >= passCount)
    {
        char message[512];
        std::snprintf(message, sizeof(message),
                      "Invalid pass number (%d) for Graphics.DrawTexture. Material=%s, npasses=%d", pass,
                      drawn->GetName(), passCount);
        ErrorString(message);
        return;
    }
    GUIGeometryDraw draw;
    if (!draw.Upload(*device, geometry))
        return;
    const Shader* shader = drawn->GetShaderOrDefault();
    const int32_t subShader = shader->GetRuntimeShader()->GetActiveSubShaderIndex();
    for (int32_t i = 0; i < passCount; ++i)
    {
        if (pass < 0 || pass == i)
            draw.Draw(*device, drawn->ApplyPass(i, *passState, subShader));
    }
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Material* material, int32_t pass)
{
    DrawGUITexture(screenRect, texture, Rectf(0.0f, 0.0f, 1.0f, 1.0f), 0, 0, 0, 0, color, 1.0f, material, pass);
}
