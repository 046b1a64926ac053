#include "managed/ui/graphics/Image.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/RectTransformUtility.h"
#include "managed/engine/Sprites/DataUtility.h"
#include "managed/engine/TessalyException.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/layout/PropertySetter.h"

PRAVIX_DEFINE_ENUM(TessalyEngine::UI::ImageDrawMode, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "ImageDrawMode")
{
    using TessalyEngine::UI::ImageDrawMode;
    c.Literal("Simple", ImageDrawMode::Simple);
    c.Literal("Sliced", ImageDrawMode::Sliced);
    c.Literal("Tiled", ImageDrawMode::Tiled);
    c.Literal("Filled", ImageDrawMode::Filled);
}
PRAVIX_DEFINE_ENUM(TessalyEngine::UI::ImageFillMethod, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "ImageFillMethod")
{
    using TessalyEngine::UI::ImageFillMethod;
    c.Literal("Horizontal", ImageFillMethod::Horizontal);
    c.Literal("Vertical", ImageFillMethod::Vertical);
    c.Literal("Radial90", ImageFillMethod::Radial90);
    c.Literal("Radial180", ImageFillMethod::Radial180);
    c.Literal("Radial360", ImageFillMethod::Radial360);
}
UI_CLASS(Image, TessalyEngine::UI::MaskableUiGraphic)
{
    using TessalyEngine::UI::Image;
    c.Implements<TessalyEngine::UI::LayoutSizeProvider>();
    c.Implements<TessalyEngine::IRaycastLocationFilter>();
    c.Implements<TessalyEngine::ISerializationCallbackReceiver>();
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("UI/Image", 11);
    c.StaticField("s_Etc1DefaultMaterial", &Image::s_Etc1DefaultMaterial, pravix::kFieldPrivate);
}

namespace TessalyEngine::UI
{
using Sprites::DataUtility;

Image::Image()
{
    SetUseLegacyMeshGeneration(false);
}

void Image::SetSprite(Sprite* sprite)
{
    if (PropertySetter::SetReference(m_Sprite, sprite))
        SetAllDirty();
}

void Image::SetOverrideSprite(Sprite* sprite)
{
    if (PropertySetter::SetReference(m_OverrideSprite, sprite))
        SetAllDirty();
}

Sprite* Image::GetActiveSprite()
{
    return TessalyEngine::Object::IsAlive(m_OverrideSprite) ? m_OverrideSprite.Get() : m_Sprite.Get();
}

void Image::SetDrawMode(ImageDrawMode mode)
{
    if (PropertySetter::SetValue(m_DrawMode, mode))
        SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve)
{
    if (PropertySetter::SetValue(m_PreserveAspect, preserve))
        SetVerticesDirty();
}

void Image::SetFillCenter(bool fill)
{
    if (PropertySetter::SetValue(m_FillCenter, fill))
        SetVerticesDirty();
}

void Image::SetFillMethod(ImageFillMethod method)
{
    if (!PropertySetter::SetValue(m_FillMethod, method))
        return;
    SetVerticesDirty();
    m_FillOrigin = 0;
}

void Image::SetFillAmount(float amount)
{
    if (PropertySetter::SetValue(m_FillAmount, Mathf::ClampUnit(amount)))
        SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise)
{
    if (PropertySetter::SetValue(m_FillClockwise, clockwise))
        SetVerticesDirty();
}

void Image::SetFillOrigin(int32_t origin)
{
    if (PropertySetter::SetValue(m_FillOrigin, origin))
        SetVerticesDirty();
}

Material* Image::GetEtc1DefaultMaterial()
{
    if (!TessalyEngine::Object::IsAlive(s_Etc1DefaultMaterial))
        s_Etc1DefaultMaterial = pravix::As<Material>(Canvas::GetETC1SupportedCanvasMaterial());
    return s_Etc1DefaultMaterial;
}

Material* Image::GetMaterial()
{
    if (TessalyEngine::Object::IsAlive(m_AssignedMaterial))
        return m_AssignedMaterial;
    Sprite* sprite = GetActiveSprite();
    if (TessalyEngine::Object::IsAlive(sprite) &&
        TessalyEngine::Object::IsAlive(sprite->GetAssociatedAlphaSplitTexture()))
        return GetEtc1DefaultMaterial();
    return GetDefaultMaterial();
}

Texture* Image::GetMainTexture()
{
    if (Sprite* sprite = GetActiveSprite(); TessalyEngine::Object::IsAlive(sprite))
        return sprite->GetTexture();
    Material* material = GetMaterial();
    if (TessalyEngine::Object::IsAlive(material) && TessalyEngine::Object::IsAlive(material->GetMainTexture()))
        return material->GetMainTexture();
    return UiGraphicBase::GetMainTexture();
}

bool Image::HasBorder()
{
    Sprite* sprite = GetActiveSprite();
    return TessalyEngine::Object::IsAlive(sprite) && sprite->GetBorder().GetSquaredLength() > 0.0f;
}

float Image::GetPixelsPerUnit()
{
    float spritePixelsPerUnit = 100.0f;
    if (Sprite* sprite = GetActiveSprite(); TessalyEngine::Object::IsAlive(sprite))
        spritePixelsPerUnit = sprite->GetPixelsPerUnit();
    float referencePixelsPerUnit = 100.0f;
    if (Canvas* canvas = GetCanvas(); TessalyEngine::Object::IsAlive(canvas))
        referencePixelsPerUnit = canvas->GetReferencePixelsPerUnit();
    return spritePixelsPerUnit / referencePixelsPerUnit;
}

void Image::SetNativeSize()
{
    Sprite* sprite = GetActiveSprite();
    if (!TessalyEngine::Object::IsAlive(sprite))
        return;
    const Rect rect = sprite->GetRect();
    const float pixelsPerUnit = GetPixelsPerUnit();
    RectTransform* transform = GetRectTransform();
    transform->SetAnchorMax(transform->GetAnchorMin());
    transform->SetSizeDelta(Vector2(rect.width / pixelsPerUnit, rect.height / pixelsPerUnit));
    SetAllDirty();
}

void Image::UpdateMaterial()
{
    UiGraphicBase::UpdateMaterial();
    Sprite* sprite = GetActiveSprite();
    if (!TessalyEngine::Object::IsAlive(sprite))
    {
        GetCanvasRenderer()->SetAlphaTexture(nullptr);
        return;
    }
    if (Texture2D* alpha = sprite->GetAssociatedAlphaSplitTexture(); TessalyEngine::Object::IsAlive(alpha))
        GetCanvasRenderer()->SetAlphaTexture(alpha);
}

void Image::OnAfterDeserialize()
{
    if (m_FillOrigin < 0)
        m_FillOrigin = 0;
    else if (m_FillMethod == ImageFillMethod::Horizontal || m_FillMethod == ImageFillMethod::Vertical)
    {
        if (m_FillOrigin > 1)
            m_FillOrigin = 0;
    }
    else if (m_FillOrigin > 3)
        m_FillOrigin = 0;
    m_FillAmount = Mathf::ClampUnit(m_FillAmount);
}

float Image::GetPreferredWidth()
{
    Sprite* sprite = GetActiveSprite();
    if (!TessalyEngine::Object::IsAlive(sprite))
        return 0.0f;
    if (m_DrawMode == ImageDrawMode::Sliced || m_DrawMode == ImageDrawMode::Tiled)
        return DataUtility::GetMinSize(sprite).x / GetPixelsPerUnit();
    return sprite->GetRect().width / GetPixelsPerUnit();
}

float Image::GetPreferredHeight()
{
    Sprite* sprite = GetActiveSprite();
    if (!TessalyEngine::Object::IsAlive(sprite))
        return 0.0f;
    if (m_DrawMode == ImageDrawMode::Sliced || m_DrawMode == ImageDrawMode::Tiled)
        return DataUtility::GetMinSize(sprite).y / GetPixelsPerUnit();
    return sprite->GetRect().height / GetPixelsPerUnit();
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint, TessalyEngine::Object* eventCamera)
{
    if (m_AlphaHitThreshold <= 0.0f)
        return true;
    if (m_AlphaHitThreshold > 1.0f)
        return false;
    Sprite* sprite = GetActiveSprite();
    if (!TessalyEngine::Object::IsAlive(sprite))
        return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(GetRectTransform(), screenPoint, eventCamera, local))
        return false;
    const Rect rect = GetPixelAdjustedRect();
    const Vector2 pivot = GetRectTransform()->GetPivot();
    local.x += pivot.x * rect.width;
    local.y += pivot.y * rect.height;
    local = MapCoordinate(local, rect);
    const Rect textureRect = sprite->GetTextureRect();
    pravix::Ref<Texture2D> texture = sprite->GetTexture();
    const float u = Mathf::Interpolate(textureRect.x, textureRect.x + textureRect.width, local.x / textureRect.width) /
                    static_cast<float>(texture->GetWidth());
    const float v =
        Mathf::Interpolate(textureRect.y, textureRect.y + textureRect.height, local.y / textureRect.height) /
        static_cast<float>(texture->GetHeight());
    try
    {
        return texture->GetPixelBilinear(u, v).a >= m_AlphaHitThreshold;
    }
    catch (TessalyException* exception)
    {
        Debug::WriteError(
            pravix::String::Concat(pravix::String::Concat(pravix::Str("Using alphaHitTestMinimumThreshold "
                                                                      "greater than 0 on Image whose "
                                                                      "sprite texture cannot be read. "),
                                                          exception->GetMessage()),
                                   pravix::Str(" Also make sure to disable sprite packing for this "
                                               "sprite.")),
            this);
        return true;
    }
}

Vector2 Image::MapCoordinate(Vector2 local, Rect rect)
{
    Sprite* sprite = GetActiveSprite();
    const Rect spriteRect = sprite->GetRect();
    if (m_DrawMode == ImageDrawMode::Simple || m_DrawMode == ImageDrawMode::Filled)
        return Vector2(local.x * spriteRect.width / rect.width, local.y * spriteRect.height / rect.height);
    const Vector4 border = sprite->GetBorder();
    const float pixelsPerUnit = GetPixelsPerUnit();
    const Vector4 adjusted = GetAdjustedBorders(
        Vector4(border.x / pixelsPerUnit, border.y / pixelsPerUnit, border.z / pixelsPerUnit, border.w / pixelsPerUnit),
        rect);
    const float rectSize[2] = {rect.width, rect.height};
    const float spriteSize[2] = {spriteRect.width, spriteRect.height};
    float point[2] = {local.x, local.y};
    for (int32_t axis = 0; axis < 2; axis++)
    {
        const float low = adjusted.GetComponent(axis), high = adjusted.GetComponent(axis + 2);
        const float lowPixels = border.GetComponent(axis), highPixels = border.GetComponent(axis + 2);
        if (point[axis] <= low)
            continue;
        if (rectSize[axis] - point[axis] <= high)
        {
            point[axis] -= rectSize[axis] - spriteSize[axis];
            continue;
        }
        if (m_DrawMode == ImageDrawMode::Sliced)
        {
            const float t = Mathf::InverseInterpolate(low, rectSize[axis] - high, point[axis]);
            point[axis] = Mathf::Interpolate(lowPixels, spriteSize[axis] - highPixels, t);
        }
        else
            point[axis] = Mathf::Wrap(point[axis] - low, spriteSize[axis] - lowPixels - highPixels) + lowPixels;
    }
    return Vector2(point[0], point[1]);
}
} // namespace TessalyEngine::UI
