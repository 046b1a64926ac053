#include "managed/game/uitoolkit/widgets/UILabel.h"

#include <cmath>

#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Shader.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"

GAME_CLASS(UILabel, Game::KiteWidget)
{
    using Game::UILabel;
    // A click list may set the text by name.
}

namespace Game
{
using TessalyEngine::Mathf;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

namespace
{
bool SameText(pravix::String* a, pravix::String* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return *a == *b;
}
} // namespace

void UILabel::SetText(pravix::String* value)
{
    if (value == nullptr)
        value = pravix::String::Empty();
    if (SameText(text.Get(), value))
        return;
    text = value;
    m_ShouldBeProcessed = true;
    MarkChanged();
}

void UILabel::SetBitmapFont(UIFont* value)
{
    ChangeFont(bitmapFont, value);
}

void UILabel::SetTrueTypeFont(TessalyEngine::Font* value)
{
    ChangeFont(trueTypeFont, value);
}

template <class Font> void UILabel::ChangeFont(pravix::Ref<Font>& font, Font* value)
{
    if (font.Get() == value)
        return;
    font = value;
    m_ShouldBeProcessed = true;
    RejoinPanel();
    MarkChanged();
}

void UILabel::SetFontSize(int32_t value)
{
    value = Mathf::ClampRange(value, kMinFontSize, kMaxFontSize);
    if (value == fontSize)
        return;
    fontSize = value;
    m_ShouldBeProcessed = true;
    MarkChanged();
}

void UILabel::SetSupportsEmbeddedCodes(bool value)
{
    if (value == embeddedCodes)
        return;
    embeddedCodes = value;
    m_ShouldBeProcessed = true;
    MarkChanged();
}

TessalyEngine::Material* UILabel::GetMaterial()
{
    if (TessalyEngine::Object::IsAlive(bitmapFont.Get()))
        return bitmapFont->GetMaterial();
    if (TessalyEngine::Object::IsAlive(trueTypeFont.Get()))
        return pravix::Cast<TessalyEngine::Material>(trueTypeFont->GetMaterial());
    return nullptr;
}

TessalyEngine::Texture* UILabel::GetMainTexture()
{
    TessalyEngine::Material* material = GetMaterial();
    return material != nullptr ? material->GetMainTexture() : nullptr;
}

// An engine font's material carries the engine's own text shader, or none; the widget shader would tint
// the coverage texture's empty colour channels. Its glyphs take the label colour with the texture's alpha.
TessalyEngine::Shader* UILabel::GetShader()
{
    if (!TessalyEngine::Object::IsAlive(bitmapFont.Get()) && TessalyEngine::Object::IsAlive(trueTypeFont.Get()))
    {
        if (!TessalyEngine::Object::IsAlive(m_DynamicFontShader.Get()))
            m_DynamicFontShader = TessalyEngine::Shader::Find(pravix::String::FromUTF8(kDynamicFontShader));
        return m_DynamicFontShader.Get();
    }
    TessalyEngine::Material* material = GetMaterial();
    return material != nullptr ? material->GetShader() : nullptr;
}

// A bitmap font's glyphs are in its own pixels, so the layer lays out at the font's size and scales to the
// label's; an engine font renders at the size the label covers on screen and lays out in the label's units.
void UILabel::UpdateTextSettings()
{
    UIFont* font = TessalyEngine::Object::IsAlive(bitmapFont.Get()) ? bitmapFont.Get() : nullptr;
    KiteText::bitmapFont = font;
    KiteText::dynamicFont =
        font == nullptr && TessalyEngine::Object::IsAlive(trueTypeFont.Get()) ? trueTypeFont.Get() : nullptr;
    const int32_t fontDefault = font != nullptr ? font->GetDefaultSize() : 0;
    if (fontDefault > 0)
    {
        KiteText::fontSize = fontDefault;
        KiteText::fontScale = static_cast<float>(fontSize) / static_cast<float>(fontDefault);
    }
    else
    {
        KiteText::fontSize = fontSize;
        KiteText::fontScale = 1.0f;
    }
    KiteText::pixelDensity = font == nullptr ? m_PixelDensity : 1.0f;
    KiteText::fontStyle = fontStyle;
    KiteText::alignment = static_cast<KiteText::TextAlignment>(alignment);
    TessalyEngine::Color tint = GetColor();
    tint.a = GetCumulativeAlpha();
    KiteText::tintColor = tint;
    KiteText::alignWidth = GetWidth();
    KiteText::alignHeight = GetHeight();
    KiteText::wrapWidth = GetWidth();
    KiteText::wrapHeight = GetHeight();
    KiteText::maxLines = maxLineCount;
    KiteText::gradient = false;
    KiteText::embeddedCodes = embeddedCodes;
    KiteText::spacingX = static_cast<float>(spacingX);
    KiteText::spacingY = static_cast<float>(spacingY);
    KiteText::premultipliedAlpha = font != nullptr && font->IsPremultipliedAlphaShader();
    KiteText::symbolMode = static_cast<KiteText::SymbolMode>(symbolMode);
    KiteText::RefreshSettings();
}

void UILabel::OnEnable()
{
    KiteWidget::OnEnable();
    if (!m_FontRebuiltHandler)
        m_FontRebuiltHandler =
            TessalyEngine::Font::TextureRebuiltAction::Create(this, &UILabel::HandleFontTextureRebuilt);
    TessalyEngine::Font::AddTextureRebuilt(m_FontRebuiltHandler.Get());
}

void UILabel::OnDisable()
{
    TessalyEngine::Font::RemoveTextureRebuilt(m_FontRebuiltHandler.Get());
    KiteWidget::OnDisable();
}

TessalyEngine::Font* UILabel::GetEngineFont()
{
    if (TessalyEngine::Object::IsAlive(bitmapFont.Get()))
        return bitmapFont->GetEngineFont();
    return TessalyEngine::Object::IsAlive(trueTypeFont.Get()) ? trueTypeFont.Get() : nullptr;
}

void UILabel::HandleFontTextureRebuilt(TessalyEngine::Font* font)
{
    if (font != nullptr && TessalyEngine::Object::AreSame(font, GetEngineFont()))
        MarkChanged();
}

void UILabel::Update()
{
    KiteWidget::Update();
    if (ScreenPixelDensity() != m_PixelDensity)
        MarkChanged();
}

float UILabel::ScreenPixelDensity()
{
    if (TessalyEngine::Object::IsAlive(bitmapFont.Get()) || !TessalyEngine::Object::IsAlive(trueTypeFont.Get()))
        return 1.0f;
    TessalyEngine::Camera* camera = KiteTools::CameraForLayer(GetCachedGameObject()->GetLayer());
    if (camera == nullptr || !camera->GetOrthographic() || !(camera->GetOrthographicSize() > 0.0f))
        return 1.0f;
    const float pixelsPerWorldUnit = camera->GetPixelRect().height / (2.0f * camera->GetOrthographicSize());
    // Whole pixels: a label that grows in or pulses asks its font for a size or two, not one a frame, and a
    // unit that covers one pixel up to float error stays at its own size.
    const float pixels = std::round(ScreenScale() * pixelsPerWorldUnit);
    if (!(pixels > 1.0f) || !std::isfinite(pixels))
        return 1.0f;
    return 1.0f / pixels;
}

// The lossy scale is worked out again only after the transform, its parent or an ancestor changed; the label
// takes its transform's changed flag for that.
float UILabel::ScreenScale()
{
    TessalyEngine::Transform* transform = GetCachedTransform();
    if (!m_ScreenScaleKnown || transform->GetHasChanged())
    {
        m_ScreenScale = std::fabs(transform->GetLossyScale().y);
        m_ScreenScaleKnown = true;
        transform->SetHasChanged(false);
    }
    return m_ScreenScale;
}

void UILabel::ProcessIfNeeded()
{
    const float density = ScreenPixelDensity();
    if (m_ShouldBeProcessed || m_ProcessedWidth != GetWidth() || m_ProcessedHeight != GetHeight() ||
        density != m_PixelDensity)
    {
        m_PixelDensity = density;
        Reprocess();
    }
}

void UILabel::Reprocess()
{
    m_ShouldBeProcessed = false;
    m_ProcessedWidth = GetWidth();
    m_ProcessedHeight = GetHeight();
    UpdateTextSettings();
    pravix::String* wrapped = nullptr;
    KiteText::WrapText(text.Get(), wrapped, true, false, overflowMode == kClampContent && useEllipsis);
    m_Processed = wrapped;
    m_PrintedSize = KiteText::MeasureText(wrapped);
}

pravix::String* UILabel::GetProcessedText()
{
    ProcessIfNeeded();
    return m_Processed.Get();
}

Vector2 UILabel::GetPrintedSize()
{
    ProcessIfNeeded();
    return m_PrintedSize;
}

bool UILabel::WrapText(pravix::String* source, pravix::String*& result)
{
    UpdateTextSettings();
    KiteText::wrapHeight = kWrapLineLimit;
    KiteText::maxLines = kWrapLineLimit;
    return KiteText::WrapText(source, result, false);
}

Vector2 UILabel::TextOffset()
{
    const Vector2 pivot = GetPivotOffset();
    const float x = -pivot.x * static_cast<float>(GetWidth());
    const float y = (1.0f - pivot.y) * m_PrintedSize.y;
    return Vector2(std::floor(x + 0.5f), std::floor(y + 0.5f));
}

void UILabel::Offset(GameGenericList<Vector3>* vertices, int32_t from, Vector2 by)
{
    Vector3* items = vertices->items.Get() != nullptr ? vertices->items->Data() : nullptr;
    for (int32_t i = from; i < vertices->count; i++)
    {
        items[i].x += by.x;
        items[i].y += by.y;
    }
}

void UILabel::OnFill(GameGenericList<Vector3>* vertices, GameGenericList<Vector2>* textureCoordinates,
                     GameGenericList<TessalyEngine::Color32>* colours)
{
    ProcessIfNeeded();
    UpdateTextSettings();
    const int32_t start = vertices->count;
    KiteText::EmitGeometry(m_Processed.Get(), vertices, textureCoordinates, colours);
    Offset(vertices, start, TextOffset());
}

int32_t UILabel::GetCharacterAtPosition(Vector3 worldPoint, bool precise)
{
    ProcessIfNeeded();
    if (m_MarkerVertices.Get() == nullptr)
    {
        m_MarkerVertices = pravix::New<GameGenericList<Vector3>>();
        m_MarkerIndices = pravix::New<GameGenericList<int32_t>>();
    }
    m_MarkerVertices->Clear();
    m_MarkerIndices->Clear();
    UpdateTextSettings();
    if (precise)
        KiteText::EmitCharacterBoxes(m_Processed.Get(), m_MarkerVertices.Get(), m_MarkerIndices.Get());
    else
        KiteText::EmitBoundaryPoints(m_Processed.Get(), m_MarkerVertices.Get(), m_MarkerIndices.Get());
    if (m_MarkerVertices->count == 0)
        return 0;
    Offset(m_MarkerVertices.Get(), 0, TextOffset());
    const Vector3 local = GetCachedTransform()->InverseTransformPoint(worldPoint);
    return precise
               ? KiteText::CharacterAtExactPosition(m_MarkerVertices.Get(), m_MarkerIndices.Get(), local.x, local.y)
               : KiteText::CharacterNearestPosition(m_MarkerVertices.Get(), m_MarkerIndices.Get(), local.x, local.y);
}

pravix::String* UILabel::GetUrlAtPosition(Vector3 worldPoint)
{
    return GetUrlAtCharacterIndex(GetCharacterAtPosition(worldPoint, true));
}

pravix::String* UILabel::GetUrlAtCharacterIndex(int32_t index)
{
    pravix::String* text = GetProcessedText();
    if (text == nullptr || index < 0 || index >= text->Length())
        return nullptr;
    pravix::String* open = KiteText::CodeText(KiteText::kLinkOpen);
    pravix::String* middle = KiteText::CodeText(KiteText::kLinkMiddle);
    pravix::String* close = KiteText::CodeText(KiteText::kLinkClose);
    // Links do not nest: the last opening at or before the character is the only one that can hold it.
    int32_t start = -1;
    for (int32_t at = text->IndexOf(open); at >= 0 && at <= index; at = text->IndexOf(open, at + 1))
        start = at;
    if (start < 0)
        return nullptr;
    const int32_t addressStart = start + open->Length();
    const int32_t addressEnd = text->IndexOf(middle, addressStart);
    const int32_t end = addressEnd < 0 ? -1 : text->IndexOf(close, addressEnd);
    if (end < 0 || index >= end + close->Length())
        return nullptr;
    return text->Substring(addressStart, addressEnd - addressStart);
}
} // namespace Game
