#include "Runtime/Camera/GUILayer/GUITexture.h"

#include <cmath>
#include <new>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Camera/GUILayer/GUIQuadGeometry.h"
#include "Runtime/Camera/GUILayer/GUITextureDrawing.h"
#include "Runtime/Camera/GUILayer/GUITextureTransfer.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/GfxMatrixState.h"
#include "Runtime/GfxDevice/PixelMatrix.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/Glintwork/SubShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Transform/Transform.h"

namespace guitexturedetail
{
int32_t EffectiveMipLimit(const Texture& texture)
{
    return texture.HasMipMap() ? Texture::GetMasterTextureLimit() : 0;
}

int32_t MainTexName()
{
    static const int32_t name = FastPropertyName::IdFromName("_MainTex");
    return name;
}

float Snap(float value)
{
    return std::floor(value + 0.5f);
}

void StaticCleanup()
{
    ClearGUITextureMaterial();
}
} // namespace guitexturedetail

namespace gtd = guitexturedetail;

ClassTypeRecord GUITexture::s_TypeRecord;

void GUITexture::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<GUITexture>(&GUIElement::s_TypeRecord, kClassID, "GUITexture", "", false);
    registration.staticCleanup = &gtd::StaticCleanup;
    GetTypeRegistry().RegisterClass(registration);
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(GUITexture)

GUITexture::GUITexture(MemLabel label, ObjectCreationMode creationMode)
    : GUIElement(label, creationMode), m_CachedMipLimit(Texture::GetMasterTextureLimit())
{
}

GUITexture::~GUITexture()
{
    DropSheet();
}

void GUITexture::AwakeAfterLoad(AwakeMode awakeMode)
{
    GUIElement::AwakeAfterLoad(awakeMode);
    UpdateMaterialProperties();
}

void GUITexture::ResetToDefaults()
{
    GUIElement::ResetToDefaults();
    m_LeftBorder = m_RightBorder = m_TopBorder = m_BottomBorder = 0;
    m_Color = ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f);
    m_PixelInset = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
}

void GUITexture::DropSheet()
{
    if (m_Sheet == nullptr)
        return;
    m_Sheet->~ShaderPropertySheet();
    FreeWithLabel(m_Sheet, kMemShader);
    m_Sheet = nullptr;
}

Texture* GUITexture::GetTexture() const
{
    return m_Texture.Dereference();
}

void GUITexture::SetTexture(Texture* texture)
{
    m_Texture = PPtr<Texture>(texture);
    if (texture != nullptr)
    {
        m_CachedWidth = texture->GetWidth();
        m_CachedHeight = texture->GetHeight();
        m_CachedMipLimit = gtd::EffectiveMipLimit(*texture);
    }
    else
        m_CachedMipLimit = Texture::GetMasterTextureLimit();
    UpdateMaterialProperties();
}

void GUITexture::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    UpdateMaterialProperties();
}

void GUITexture::UpdateMaterialProperties()
{
    GetGUITextureMaterial();
    Texture* texture = m_Texture.Dereference();
    if (texture == nullptr)
        return;
    const Shader* shader = GetGUITextureShader();
    const Glintwork::IntShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    const ShaderPropertySheet* defaults = runtime != nullptr ? runtime->GetDefaultProperties() : nullptr;
    DropSheet();
    void* memory =
        AllocateWithLabel(sizeof(ShaderPropertySheet), alignof(ShaderPropertySheet), kMemShader, 0, __FILE__, __LINE__);
    if (memory == nullptr)
        return;
    m_Sheet = defaults != nullptr ? new (memory) ShaderPropertySheet(GetMemoryLabel(), *defaults)
                                  : new (memory) ShaderPropertySheet(GetMemoryLabel());
    const int32_t mainTex = gtd::MainTexName();
    m_Sheet->SetTextureValue(mainTex, texture);
    if (m_Sheet->IndexOfTexture(mainTex) < 0)
        return;
    const Vector2f scale = MainTexScale(*texture, m_CachedWidth, m_CachedHeight);
    const float scaleValues[2] = {scale.x, scale.y};
    const float offset[2] = {0.0f, 0.0f};
    m_Sheet->SetTextureScaleOffset(mainTex, scaleValues, offset);
}

Rectf GUITexture::GetScreenRect(const Rectf& cameraPixelRect)
{
    const GameObject* gameObject = GetGameObjectPtr();
    const auto* transform =
        gameObject != nullptr ? static_cast<const Transform*>(gameObject->FindTransform()) : nullptr;
    const Vector3f p = transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
    const Vector3f s = transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f(1.0f, 1.0f, 1.0f);
    const float w = cameraPixelRect.width;
    const float h = cameraPixelRect.height;
    const Rectf& i = m_PixelInset;
    const float x = (p.x - s.x / 2.0f) * w + i.x;
    const float y = (p.y - s.y / 2.0f) * h + i.y;
    return Rectf(x, y, (p.x + s.x / 2.0f) * w + i.x + i.width - x, (p.y + s.y / 2.0f) * h + i.y + i.height - y);
}

void GUITexture::BuildGeometry(GUIQuadGeometry& out, const Rectf& cameraPixelRect)
{
    const Rectf r = GetScreenRect(cameraPixelRect);
    const float x0 = gtd::Snap(r.x);
    const float x1 = gtd::Snap(r.x + r.width);
    const float y0 = gtd::Snap(r.y);
    const float y1 = gtd::Snap(r.y + r.height);
    const float width = float(m_CachedWidth);
    const float height = float(m_CachedHeight);
    const float left = float(m_LeftBorder), right = float(m_RightBorder);
    const float top = float(m_TopBorder), bottom = float(m_BottomBorder);
    const float xs[4] = {x0, x0 + left, x1 - right, x1};
    const float us[4] = {0.0f, left / width, 1.0f - right / width, 1.0f};
    const float ys[4] = {y0, y0 + bottom, y1 - top, y1};
    const float vs[4] = {0.0f, bottom / height, 1.0f - top / height, 1.0f};
    BuildNineSlice(out, xs, us, ys, vs, GUIColorBytes(m_Color));
}

void GUITexture::RenderGUIElement(const Rectf& cameraPixelRect, GlobalShaderState& passContext)
{
    Texture* texture = m_Texture.Dereference();
    GfxDevice* device = GfxDeviceInstance();
    if (texture == nullptr || device == nullptr)
        return;
    const int32_t mipLimit = gtd::EffectiveMipLimit(*texture);
    if (texture->GetWidth() != m_CachedWidth || texture->GetHeight() != m_CachedHeight || mipLimit != m_CachedMipLimit)
    {
        m_CachedWidth = texture->GetWidth();
        m_CachedHeight = texture->GetHeight();
        m_CachedMipLimit = mipLimit;
        UpdateMaterialProperties();
    }
    Shader* shader = GetGUITextureShader();
    Glintwork::IntShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr || m_Sheet == nullptr || runtime->GetSubShaderCount() == 0)
        return;

    GfxDeviceBase& base = static_cast<GfxDeviceBase&>(*device);
    const GfxMatrixState saved = GfxMatrixState::Capture(base);
    LoadPixelMatrix(Rectf(0.0f, 0.0f, cameraPixelRect.width, cameraPixelRect.height), *device, true);
    GUIQuadGeometry geometry;
    BuildGeometry(geometry, cameraPixelRect);
    GUIGeometryDraw draw;
    if (draw.Upload(*device, geometry))
    {
        Glintwork::SubShader& sub = runtime->GetSubShader(runtime->GetActiveSubShaderIndex());
        for (int32_t i = 0; i < sub.GetPassCount(); ++i)
            draw.Draw(*device, sub.GetPass(i)->Apply(0, m_Sheet, passContext, shader, nullptr, nullptr));
    }
    saved.Restore(base);
}
