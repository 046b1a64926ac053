#include "managed/game/uitoolkit/fonts/UIFont.h"

#include "Platform/Pravix/StringView.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Shader.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/atlas/ReplacementChain.h"
#include "managed/game/uitoolkit/math/KiteMath.h"
#include "managed/game/uitoolkit/text/KiteTextRounding.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(UIFont, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/UI/Kite Font");
    using Game::UIFont;
}

namespace Game
{
using TessalyEngine::Material;
using TessalyEngine::Rect;

namespace
{
// Ordinal equality, null equal only to null.
bool SameText(pravix::String* a, pravix::String* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return a->View() == b->View();
}

bool SameRect(Rect a, Rect b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

Material* EngineFontMaterial(TessalyEngine::Font* font)
{
    return font != nullptr ? pravix::Cast<Material>(font->GetMaterial()) : nullptr;
}
} // namespace

UIFont::UIFont() : fontData(pravix::New<KiteBitmapFont>()), symbols(pravix::New<SymbolList>()) {}

// A destroyed replacement counts as none, as engine objects compare equal to null once destroyed.
UIFont* UIFont::Effective()
{
    return ReplacementChain::Last(this);
}

bool UIFont::References(UIFont* other)
{
    return ReplacementChain::Reaches(this, other);
}

int32_t UIFont::GetTextureWidth()
{
    KiteBitmapFont* data = GetBitmapFont();
    return data != nullptr ? data->GetTextureWidth() : 1;
}

int32_t UIFont::GetTextureHeight()
{
    KiteBitmapFont* data = GetBitmapFont();
    return data != nullptr ? data->GetTextureHeight() : 1;
}

void UIFont::SetTextureWidth(int32_t value)
{
    if (KiteBitmapFont* data = GetBitmapFont())
        data->SetTextureWidth(value);
}

void UIFont::SetTextureHeight(int32_t value)
{
    if (KiteBitmapFont* data = GetBitmapFont())
        data->SetTextureHeight(value);
}

bool UIFont::HasSymbols()
{
    SymbolList* list = GetSymbolList();
    return list != nullptr && list->Count() > 0;
}

// Every atlas change forgets both shader answers: the new atlas, or the material it brings, decides them.
void UIFont::SetAtlas(KiteAtlas* value)
{
    UIFont* font = Effective();
    if (font->atlas.Get() == value)
        return;
    font->premultipliedState = -1;
    font->packedState = -1;
    font->atlas = value;
    if (value != nullptr)
    {
        font->material = value->GetMaterial();
        if (font->GetAtlasSprite() != nullptr)
            font->uvRect = font->GetUvRect();
    }
    font->RefreshUsers();
}

Material* UIFont::GetMaterial()
{
    UIFont* font = Effective();
    if (font->atlas.Get() != nullptr)
        return font->atlas->GetMaterial();
    Material* engineMaterial = EngineFontMaterial(font->engineFont.Get());
    if (font->material.Get() != nullptr)
    {
        // The engine font's texture is rebuilt as glyphs are asked for; an own material follows it.
        if (font->engineFont.Get() != nullptr && engineMaterial != font->material.Get() && engineMaterial != nullptr)
            font->material->SetMainTexture(engineMaterial->GetMainTexture());
        return font->material.Get();
    }
    return engineMaterial;
}

void UIFont::SetMaterial(Material* value)
{
    UIFont* font = Effective();
    if (font->material.Get() == value)
        return;
    font->premultipliedState = -1;
    font->packedState = -1;
    font->material = value;
    font->RefreshUsers();
}

void UIFont::SetReplacement(UIFont* value)
{
    if (!ReplacementChain::Link(this, value))
        return;
    premultipliedState = -1;
    packedState = -1;
    if (replacement.Get() != nullptr)
    {
        material = nullptr;
        fontData = nullptr;
        engineFont = nullptr;
    }
    RefreshUsers();
}

void UIFont::SetEngineFont(TessalyEngine::Font* value)
{
    UIFont* font = Effective();
    if (font->engineFont.Get() == value)
        return;
    if (font->engineFont.Get() != nullptr)
        font->SetMaterial(nullptr);
    font->engineFont = value;
    font->RefreshUsers();
}

void UIFont::SetFontStyle(int32_t value)
{
    UIFont* font = Effective();
    if (font->engineFontStyle == value)
        return;
    font->engineFontStyle = value;
    font->RefreshUsers();
}

Rect UIFont::GetUvRect()
{
    UIFont* font = Effective();
    if (font->atlas.Get() != nullptr && font->GetAtlasSprite() != nullptr)
        return font->uvRect;
    return Rect(0.0f, 0.0f, 1.0f, 1.0f);
}

void UIFont::SetUvRect(Rect value)
{
    UIFont* font = Effective();
    if (font->GetAtlasSprite() != nullptr || SameRect(font->uvRect, value))
        return;
    font->uvRect = value;
    font->RefreshUsers();
}

pravix::String* UIFont::GetSpriteName()
{
    KiteBitmapFont* data = GetBitmapFont();
    return data != nullptr ? data->GetSpriteName() : nullptr;
}

void UIFont::SetSpriteName(pravix::String* value)
{
    UIFont* font = Effective();
    KiteBitmapFont* data = font->fontData.Get();
    if (data == nullptr || SameText(data->GetSpriteName(), value))
        return;
    data->SetSpriteName(value);
    font->RefreshUsers();
}

int32_t UIFont::GetDefaultSize()
{
    UIFont* font = Effective();
    if (font->engineFont.Get() != nullptr || font->fontData.Get() == nullptr)
        return font->engineFontSize;
    return font->fontData->GetPixelSize();
}

bool UIFont::ShaderNameHas(const char* marker)
{
    Material* mat = GetMaterial();
    TessalyEngine::Shader* shader = mat != nullptr ? mat->GetShader() : nullptr;
    return shader != nullptr && shader->GetName()->Contains(pravix::String::FromUTF8(marker));
}

bool UIFont::IsPremultipliedAlphaShader()
{
    UIFont* font = Effective();
    if (font->atlas.Get() != nullptr)
        return font->atlas->IsPremultipliedAlpha();
    if (font->premultipliedState == -1)
        font->premultipliedState = font->ShaderNameHas(kPremultipliedShaderMarker) ? 1 : 0;
    return font->premultipliedState == 1;
}

bool UIFont::IsPackedShader()
{
    UIFont* font = Effective();
    if (font->atlas.Get() != nullptr)
        return false;
    if (font->packedState == -1)
        font->packedState = font->ShaderNameHas(kPackedShaderMarker) ? 1 : 0;
    return font->packedState == 1;
}

TessalyEngine::Texture2D* UIFont::GetTexture2D()
{
    Material* mat = GetMaterial();
    TessalyEngine::Texture* texture = mat != nullptr ? mat->GetMainTexture() : nullptr;
    if (texture == nullptr || texture->GetClass() != TessalyEngine::Texture2D::StaticClass())
        return nullptr;
    return static_cast<TessalyEngine::Texture2D*>(texture);
}

TessalyEngine::Texture* UIFont::GetEngineFontTexture()
{
    Material* mat = EngineFontMaterial(Effective()->engineFont.Get());
    return mat != nullptr ? mat->GetMainTexture() : nullptr;
}

bool UIFont::IsUsable()
{
    if (engineFont.Get() != nullptr)
        return true;
    return fontData.Get() != nullptr && fontData->IsValid();
}

KiteSpriteData* UIFont::GetAtlasSprite()
{
    UIFont* font = Effective();
    if (font->atlasSprite.Get() != nullptr)
        return font->atlasSprite.Get();
    KiteBitmapFont* data = font->fontData.Get();
    if (font->atlas.Get() == nullptr || data == nullptr || pravix::String::IsNullOrEmpty(data->GetSpriteName()))
        return nullptr;
    font->atlasSprite = font->atlas->FindSprite(data->GetSpriteName());
    if (font->atlasSprite.Get() == nullptr)
        font->atlasSprite = font->atlas->FindSprite(font->GetName());
    if (font->atlasSprite.Get() != nullptr)
        font->FitToAtlasSprite();
    else
        data->SetSpriteName(nullptr);
    font->InvalidateSymbols();
    return font->atlasSprite.Get();
}

void UIFont::FitToAtlasSprite()
{
    TessalyEngine::Texture* texture = atlas.Get() != nullptr ? atlas->GetTexture() : nullptr;
    KiteSpriteData* s = atlasSprite.Get();
    if (texture == nullptr || s == nullptr)
        return;
    const Rect pixels(static_cast<float>(s->x - s->paddingLeft), static_cast<float>(s->y - s->paddingTop),
                      static_cast<float>(s->width + s->paddingLeft + s->paddingRight),
                      static_cast<float>(s->height + s->paddingTop + s->paddingBottom));
    uvRect = KiteMath::ToTexCoords(pixels, texture->GetWidth(), texture->GetHeight());
    if (s->paddingLeft != 0 || s->paddingRight != 0 || s->paddingTop != 0 || s->paddingBottom != 0)
        TrimToSprite();
}

void UIFont::TrimToSprite()
{
    TessalyEngine::Texture2D* texture = GetTexture2D();
    KiteSpriteData* s = atlasSprite.Get();
    if (atlas->GetTexture() == nullptr || s == nullptr || texture == nullptr || fontData.Get() == nullptr)
        return;
    const Rect p = KiteMath::ToPixels(uvRect, texture->GetWidth(), texture->GetHeight(), true);
    const float left = static_cast<float>(s->x);
    const float top = static_cast<float>(s->y);
    fontData->Trim(RoundHalfEvenToInt(left - p.GetXMin()), RoundHalfEvenToInt(top - p.GetYMin()),
                   RoundHalfEvenToInt(left + static_cast<float>(s->width) - p.GetXMin()),
                   RoundHalfEvenToInt(top + static_cast<float>(s->height) - p.GetYMin()));
}

KiteFontSymbol* UIFont::LookupSymbol(pravix::String* sequence, bool createIfMissing)
{
    for (int32_t i = 0; i < symbols->Count(); i++)
    {
        KiteFontSymbol* symbol = (*symbols)[i].Get();
        if (symbol != nullptr && SameText(symbol->sequence.Get(), sequence))
            return symbol;
    }
    if (!createIfMissing)
        return nullptr;
    auto symbol = pravix::New<KiteFontSymbol>();
    symbol->sequence = sequence;
    symbols->Add(symbol);
    return symbol.Get();
}

KiteFontSymbol* UIFont::FindSymbol(pravix::String* text, int32_t offset, int32_t textLength)
{
    if (symbols->Count() == 0 || text == nullptr)
        return nullptr;
    for (int32_t i = 0; i < symbols->Count(); i++)
    {
        KiteFontSymbol* symbol = (*symbols)[i].Get();
        if (symbol == nullptr)
            continue;
        const int32_t n = symbol->GetLength();
        // The caller's length may overstate the text; the text's own length bounds every read.
        if (n == 0 || textLength - offset < n || offset < 0 || offset + n > text->Length())
            continue;
        bool match = true;
        for (int32_t j = 0; j < n && match; j++)
            match = (*text)[offset + j] == (*symbol->sequence)[j];
        if (match && symbol->Validate(GetAtlas()))
            return symbol;
    }
    return nullptr;
}

void UIFont::DefineSymbol(pravix::String* sequence, pravix::String* spriteName)
{
    LookupSymbol(sequence, true)->spriteName = spriteName;
    RefreshUsers();
}

void UIFont::DeleteSymbol(pravix::String* sequence)
{
    if (KiteFontSymbol* symbol = LookupSymbol(sequence, false))
    {
        SymbolList* list = GetSymbolList();
        const int32_t index = list->IndexOf(symbol);
        if (index >= 0)
            list->RemoveAt(index);
    }
    RefreshUsers();
}

void UIFont::ChangeSymbolSequence(pravix::String* before, pravix::String* after)
{
    if (KiteFontSymbol* symbol = LookupSymbol(before, false))
        symbol->sequence = after;
    RefreshUsers();
}

bool UIFont::ReferencesSprite(pravix::String* spriteName)
{
    if (pravix::String::IsNullOrEmpty(spriteName))
        return false;
    if (SameText(spriteName, GetSpriteName()))
        return true;
    SymbolList* list = GetSymbolList();
    for (int32_t i = 0; list != nullptr && i < list->Count(); i++)
        if ((*list)[i].Get() != nullptr && SameText(spriteName, (*list)[i]->spriteName.Get()))
            return true;
    return false;
}

bool UIFont::LeadsTo(UIFont* other)
{
    return other != nullptr && References(other);
}

bool UIFont::AreRelated(UIFont* a, UIFont* b)
{
    if (a == nullptr || b == nullptr)
        return false;
    if (a->UsesEngineFont() && b->UsesEngineFont())
    {
        auto* namesA = a->GetEngineFont()->GetFontNames();
        auto* namesB = b->GetEngineFont()->GetFontNames();
        if (namesA != nullptr && namesB != nullptr && namesA->Length() > 0 && namesB->Length() > 0 &&
            SameText((*namesA)[0].Get(), (*namesB)[0].Get()))
            return true;
    }
    return a == b || a->LeadsTo(b) || b->LeadsTo(a);
}

void UIFont::InvalidateSymbols()
{
    SymbolList* list = GetSymbolList();
    for (int32_t i = 0; list != nullptr && i < list->Count(); i++)
        if ((*list)[i].Get() != nullptr)
            (*list)[i]->Invalidate();
}

// The replacement's users first, then those of each font before it down the chain.
void UIFont::RefreshUsers()
{
    UIFont* chain[kMaxReplacementChain + 1];
    int32_t length = 0;
    for (UIFont* font = this; font != nullptr && length <= kMaxReplacementChain; font = font->replacement.Get())
        chain[length++] = font;
    auto* labels = KiteTools::FindAllActive<UILabel>();
    for (int32_t at = length - 1; at >= 0; at--)
    {
        UIFont* font = chain[at];
        font->atlasSprite = nullptr;
        for (int32_t i = 0; i < labels->Length(); i++)
        {
            UILabel* label = labels->Data()[i].Get();
            if (!KiteTools::GetActive(label) || !AreRelated(label->GetBitmapFont(), font))
                continue;
            UIFont* used = label->GetBitmapFont();
            label->SetBitmapFont(nullptr);
            label->SetBitmapFont(used);
        }
        font->InvalidateSymbols();
    }
}
} // namespace Game
