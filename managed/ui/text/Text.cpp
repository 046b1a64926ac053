#include "managed/ui/text/Text.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Material.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/canvas/CanvasUpdateRegistry.h"
#include "managed/ui/layout/PropertySetter.h"
#include "managed/ui/text/FontRebuildTracker.h"

UI_CLASS(Text, TessalyEngine::UI::MaskableUiGraphic)
{
    using TessalyEngine::UI::Text;
    c.Implements<TessalyEngine::UI::LayoutSizeProvider>();
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("UI/Text", 10);
}

namespace TessalyEngine::UI
{
namespace
{
bool IsDynamicFont(Font* font)
{
    return TessalyEngine::Object::IsAlive(font) && font->GetDynamic();
}
} // namespace

Text::Text() : m_FontData(UiFontData::MakeDefault()), m_Text(pravix::String::Empty())
{
    SetUseLegacyMeshGeneration(false);
}

void Text::MarkShape()
{
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetFont(Font* font)
{
    if (TessalyEngine::Object::AreSame(m_FontData->GetFont(), font))
        return;
    FontRebuildTracker::Untrack(this);
    m_FontData->SetFont(font);
    FontRebuildTracker::Track(this);
    SetAllDirty();
}

void Text::SetText(pravix::String* value)
{
    if (pravix::String::IsNullOrEmpty(value))
    {
        if (pravix::String::IsNullOrEmpty(m_Text))
            return;
        m_Text = pravix::String::Empty();
        MarkShape();
        return;
    }
    if (m_Text != nullptr && *m_Text == *value)
        return;
    m_Text = value;
    MarkShape();
}

#define TESSALY_TEXT_SETTER(Name, Type)                                                                                \
    void Text::Set##Name(Type value)                                                                                   \
    {                                                                                                                  \
        if (m_FontData->Get##Name() == value)                                                                          \
            return;                                                                                                    \
        m_FontData->Set##Name(value);                                                                                  \
        MarkShape();                                                                                                   \
    }
TESSALY_TEXT_SETTER(FontSize, int32_t)
TESSALY_TEXT_SETTER(FontStyle, FontStyle)
TESSALY_TEXT_SETTER(BestFit, bool)
TESSALY_TEXT_SETTER(MinSize, int32_t)
TESSALY_TEXT_SETTER(MaxSize, int32_t)
TESSALY_TEXT_SETTER(Alignment, TextAnchor)
TESSALY_TEXT_SETTER(RichText, bool)
TESSALY_TEXT_SETTER(HorizontalOverflow, int32_t)
TESSALY_TEXT_SETTER(VerticalOverflow, int32_t)
TESSALY_TEXT_SETTER(LineSpacing, float)
#undef TESSALY_TEXT_SETTER

void Text::SetAlignByGeometry(bool align)
{
    if (m_FontData->GetAlignByGeometry() == align)
        return;
    m_FontData->SetAlignByGeometry(align);
    SetVerticesDirty();
}

TextGenerator* Text::GetCachedTextGenerator()
{
    if (!m_TextCache)
    {
        const int32_t length = m_Text ? m_Text->Length() : 0;
        m_TextCache = length != 0 ? pravix::NewObject<TextGenerator>(length) : pravix::NewObject<TextGenerator>();
    }
    return m_TextCache;
}

TextGenerator* Text::GetCachedTextGeneratorForLayout()
{
    if (!m_TextCacheForLayout)
        m_TextCacheForLayout = pravix::NewObject<TextGenerator>();
    return m_TextCacheForLayout;
}

Texture* Text::GetMainTexture()
{
    if (Font* font = GetFont(); TessalyEngine::Object::IsAlive(font))
    {
        auto* material = pravix::As<Material>(font->GetMaterial());
        if (TessalyEngine::Object::IsAlive(material) && TessalyEngine::Object::IsAlive(material->GetMainTexture()))
            return material->GetMainTexture();
    }
    if (TessalyEngine::Object::IsAlive(m_AssignedMaterial))
        return m_AssignedMaterial->GetMainTexture();
    return UiGraphicBase::GetMainTexture();
}

float Text::GetPixelsPerUnit()
{
    Canvas* canvas = GetCanvas();
    if (!TessalyEngine::Object::IsAlive(canvas))
        return 1.0f;
    Font* font = GetFont();
    if (!TessalyEngine::Object::IsAlive(font) || font->GetDynamic())
        return canvas->GetScaleFactor();
    if (m_FontData->GetFontSize() <= 0 || font->GetFontSize() <= 0)
        return 1.0f;
    return static_cast<float>(font->GetFontSize()) / static_cast<float>(m_FontData->GetFontSize());
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents)
{
    TextGenerationSettings settings;
    Font* font = GetFont();
    const bool dynamic = IsDynamicFont(font);
    settings.font = font;
    settings.color = GetColor();
    settings.fontSize = dynamic ? m_FontData->GetFontSize() : 0;
    settings.lineSpacing = m_FontData->GetLineSpacing();
    settings.richText = m_FontData->GetRichText();
    settings.scaleFactor = GetPixelsPerUnit();
    settings.fontStyle = m_FontData->GetFontStyle();
    settings.textAnchor = m_FontData->GetAlignment();
    settings.alignByGeometry = m_FontData->GetAlignByGeometry();
    settings.bestFit = m_FontData->GetBestFit();
    settings.bestFitMinSize = dynamic ? m_FontData->GetMinSize() : 0;
    settings.bestFitMaxSize = dynamic ? m_FontData->GetMaxSize() : 0;
    settings.updateBounds = false;
    settings.verticalOverflow = m_FontData->GetVerticalOverflow();
    settings.horizontalOverflow = m_FontData->GetHorizontalOverflow();
    settings.generationExtents = extents;
    settings.pivot = GetRectTransform()->GetPivot();
    settings.generateOutOfBounds = false;
    return settings;
}

Vector2 Text::AnchorToPivot(TextAnchor anchor)
{
    const int32_t code = static_cast<int32_t>(anchor);
    if (code < 0 || code > 8)
        return Vector2(0.0f, 0.0f);
    return Vector2(static_cast<float>(code % 3) * 0.5f, 1.0f - static_cast<float>(code / 3) * 0.5f);
}

void Text::OnFontTextureRebuilt()
{
    if (!TessalyEngine::Object::IsAlive(this) || m_DisableFontTextureRebuiltCallback)
        return;
    GetCachedTextGenerator()->Invalidate();
    if (!IsActive())
        return;
    if (CanvasUpdateRegistry::IsRebuildingGraphics() || CanvasUpdateRegistry::IsRebuildingLayout())
        UpdateGeometry();
    else
        SetAllDirty();
}

void Text::UpdateGeometry()
{
    if (TessalyEngine::Object::IsAlive(GetFont()))
        UiGraphicBase::UpdateGeometry();
}

void Text::OnPopulateMesh(VertexHelper* helper)
{
    if (!TessalyEngine::Object::IsAlive(GetFont()))
        return;
    m_DisableFontTextureRebuiltCallback = true;
    struct RebuildGuard
    {
        Text* text;
        ~RebuildGuard() { text->m_DisableFontTextureRebuiltCallback = false; }
    } guard{this};

    const Rect area = GetRectTransform()->GetRect();
    const TextGenerationSettings settings = GetGenerationSettings(Vector2(area.width, area.height));
    TextGenerator* generator = GetCachedTextGenerator();
    generator->PopulateWithErrors(GetText(), settings, GetGameObject());

    pravix::List<UIVertex>* vertices = generator->GetVerts();
    helper->Clear();
    // The generator's last quad is never drawn; an empty result has no first vertex to round by.
    const int32_t count = vertices->Count() - 4;
    if (count <= 0)
        return;
    const float unitsPerPixel = 1.0f / GetPixelsPerUnit();
    const Vector3 first = (*vertices)[0].position;
    const Vector2 rounded(first.x * unitsPerPixel, first.y * unitsPerPixel);
    const Vector2 adjusted = PixelAdjustPoint(rounded);
    const Vector2 offset(adjusted.x - rounded.x, adjusted.y - rounded.y);
    const bool shifted = Vector2::NotEqual(offset, Vector2(0.0f, 0.0f));
    for (int32_t i = 0; i < count; i++)
    {
        const int32_t corner = i & 3;
        UIVertex& vertex = m_TempVerts[corner];
        vertex = (*vertices)[i];
        vertex.position = Vector3(vertex.position.x * unitsPerPixel, vertex.position.y * unitsPerPixel,
                                  vertex.position.z * unitsPerPixel);
        if (shifted)
        {
            vertex.position.x += offset.x;
            vertex.position.y += offset.y;
        }
        if (corner == 3)
            helper->AddUIVertexQuad(m_TempVerts);
    }
}

float Text::GetPreferredWidth()
{
    const TextGenerationSettings settings = GetGenerationSettings(Vector2(0.0f, 0.0f));
    return GetCachedTextGeneratorForLayout()->GetPreferredWidth(m_Text, settings) / GetPixelsPerUnit();
}

float Text::GetPreferredHeight()
{
    const TextGenerationSettings settings = GetGenerationSettings(Vector2(GetPixelAdjustedRect().width, 0.0f));
    return GetCachedTextGeneratorForLayout()->GetPreferredHeight(m_Text, settings) / GetPixelsPerUnit();
}

void Text::OnEnable()
{
    MaskableUiGraphic::OnEnable();
    GetCachedTextGenerator()->Invalidate();
    FontRebuildTracker::Track(this);
}

void Text::OnDisable()
{
    FontRebuildTracker::Untrack(this);
    MaskableUiGraphic::OnDisable();
}
} // namespace TessalyEngine::UI
