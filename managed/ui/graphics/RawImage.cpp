#include "managed/ui/graphics/RawImage.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/UiImage.h"

UI_CLASS(RawImage, TessalyEngine::UI::MaskableUiGraphic)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("UI/Raw Image", 12);
}

namespace TessalyEngine::UI
{
RawImage::RawImage()
{
    SetUseLegacyMeshGeneration(false);
}

void RawImage::SetTexture(Texture* texture)
{
    if (TessalyEngine::Object::AreSame(m_Texture, texture))
        return;
    m_Texture = texture;
    SetVerticesDirty();
    SetMaterialDirty();
}

void RawImage::SetUvRect(Rect uvRect)
{
    if (m_UvRect.x == uvRect.x && m_UvRect.y == uvRect.y && m_UvRect.width == uvRect.width &&
        m_UvRect.height == uvRect.height)
        return;
    m_UvRect = uvRect;
    SetVerticesDirty();
}

Texture* RawImage::GetMainTexture()
{
    if (TessalyEngine::Object::IsAlive(m_Texture))
        return m_Texture;
    Material* material = GetMaterial();
    if (TessalyEngine::Object::IsAlive(material) && TessalyEngine::Object::IsAlive(material->GetMainTexture()))
        return material->GetMainTexture();
    return UiGraphicBase::GetMainTexture();
}

void RawImage::SetNativeSize()
{
    Texture* texture = GetMainTexture();
    if (!TessalyEngine::Object::IsAlive(texture))
        return;
    const int32_t width = Mathf::RoundToInteger(static_cast<float>(texture->GetWidth()) * m_UvRect.width);
    const int32_t height = Mathf::RoundToInteger(static_cast<float>(texture->GetHeight()) * m_UvRect.height);
    RectTransform* rect = GetRectTransform();
    rect->SetAnchorMax(rect->GetAnchorMin());
    rect->SetSizeDelta(Vector2(static_cast<float>(width), static_cast<float>(height)));
}

void RawImage::OnPopulateMesh(VertexHelper* helper)
{
    Texture* texture = GetMainTexture();
    helper->Clear();
    if (!TessalyEngine::Object::IsAlive(texture))
        return;
    const Rect r = GetPixelAdjustedRect();
    const float left = r.x, bottom = r.y, right = r.x + r.width, top = r.y + r.height;
    const Vector2 texel = texture->GetTexelSize();
    const float scaleX = static_cast<float>(texture->GetWidth()) * texel.x;
    const float scaleY = static_cast<float>(texture->GetHeight()) * texel.y;
    const float uMin = m_UvRect.x * scaleX, uMax = (m_UvRect.x + m_UvRect.width) * scaleX;
    const float vMin = m_UvRect.y * scaleY, vMax = (m_UvRect.y + m_UvRect.height) * scaleY;
    const Color32 color = Color32::FromColor(GetColor());
    helper->AddVert(Vector3(left, bottom, 0.0f), color, Vector2(uMin, vMin));
    helper->AddVert(Vector3(left, top, 0.0f), color, Vector2(uMin, vMax));
    helper->AddVert(Vector3(right, top, 0.0f), color, Vector2(uMax, vMax));
    helper->AddVert(Vector3(right, bottom, 0.0f), color, Vector2(uMax, vMin));
    helper->AddTriangle(0, 1, 2);
    helper->AddTriangle(2, 3, 0);
}
} // namespace TessalyEngine::UI
