#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Font.h"
#include "managed/engine/Material.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Texture.h"
#include "managed/engine/Texture2D.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/fonts/KiteBitmapFont.h"
#include "managed/game/uitoolkit/fonts/KiteFontSymbol.h"

namespace Game
{
// The toolkit's font asset: bitmap glyph data drawn from its own texture or an atlas sprite, or a wrapper
// of an engine font, or a forwarder to a replacement. Like the atlas, most queries act on the last font
// of the replacement chain, so swapping one font re-targets every label that uses the first. Its symbols
// are its own. Main thread only.
class UIFont : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(UIFont, TessalyEngine::PravixBehaviour)
public:
    using SymbolList = pravix::List<pravix::Ref<KiteFontSymbol>>;

    UIFont();

    KiteBitmapFont* GetBitmapFont() { return Effective()->fontData.Get(); }
    void SetBitmapFont(KiteBitmapFont* value) { Effective()->fontData = value; }
    int32_t GetTextureWidth();
    int32_t GetTextureHeight();
    void SetTextureWidth(int32_t value);
    void SetTextureHeight(int32_t value);
    bool HasSymbols();
    SymbolList* GetSymbolList() { return Effective()->symbols.Get(); }

    KiteAtlas* GetAtlas() { return Effective()->atlas.Get(); }
    void SetAtlas(KiteAtlas* value);
    TessalyEngine::Material* GetMaterial();
    void SetMaterial(TessalyEngine::Material* value);
    UIFont* GetReplacement() { return replacement.Get(); }
    // Itself counts as none; a link that would close a loop of replacements is refused.
    void SetReplacement(UIFont* value);
    TessalyEngine::Font* GetEngineFont() { return Effective()->engineFont.Get(); }
    void SetEngineFont(TessalyEngine::Font* value);
    int32_t GetFontStyle() { return Effective()->engineFontStyle; }
    void SetFontStyle(int32_t value);

    // The whole texture unless the atlas holds the font's sprite.
    TessalyEngine::Rect GetUvRect();
    void SetUvRect(TessalyEngine::Rect value);
    pravix::String* GetSpriteName();
    void SetSpriteName(pravix::String* value);
    int32_t GetDefaultSize();
    void SetDefaultSize(int32_t value) { Effective()->engineFontSize = value; }
    [[deprecated("Use UIFont.defaultSize instead")]] int32_t GetSize() { return GetDefaultSize(); }
    [[deprecated("Use UIFont.defaultSize instead")]] void SetSize(int32_t value) { SetDefaultSize(value); }
    bool IsPremultipliedAlphaShader();
    [[deprecated("Use UIFont.premultipliedAlphaShader instead")]] bool IsPremultiplied()
    {
        return IsPremultipliedAlphaShader();
    }
    bool IsPackedShader();
    // Null unless the material's main texture is a plain 2D texture.
    TessalyEngine::Texture2D* GetTexture2D();
    bool UsesEngineFont() { return Effective()->engineFont.Get() != nullptr; }
    TessalyEngine::Texture* GetEngineFontTexture();
    // This font itself, not its replacement.
    bool IsUsable();
    KiteSpriteData* GetAtlasSprite();

    KiteFontSymbol* LookupSymbol(pravix::String* sequence, bool createIfMissing);
    // The first symbol whose whole sequence stands at offset and whose sprite the atlas has.
    KiteFontSymbol* FindSymbol(pravix::String* text, int32_t offset, int32_t textLength);
    void DefineSymbol(pravix::String* sequence, pravix::String* spriteName);
    void DeleteSymbol(pravix::String* sequence);
    void ChangeSymbolSequence(pravix::String* before, pravix::String* after);
    bool ReferencesSprite(pravix::String* spriteName);

    bool LeadsTo(UIFont* other);
    static bool AreRelated(UIFont* a, UIFont* b);
    // Drops the cached sprite and the symbols' bindings and rebuilds every active label using a related
    // font, through the chain from its end.
    void RefreshUsers();

    // Longer replacement chains are taken for loops read from bad data and cut there.
    static constexpr int32_t kMaxReplacementChain = 32;
    static constexpr const char* kPremultipliedShaderMarker = KiteAtlas::kPremultipliedShaderMarker;
    static constexpr const char* kPackedShaderMarker = "Packed";

    PRAVIX_FIELD(material, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Material>);
    PRAVIX_FIELD(uvRect, pravix::kFieldPublic, TessalyEngine::Rect){0.0f, 0.0f, 1.0f, 1.0f};
    PRAVIX_FIELD(fontData, pravix::kFieldPublic, pravix::Ref<KiteBitmapFont>);
    PRAVIX_FIELD(atlas, pravix::kFieldPublic, pravix::Ref<KiteAtlas>);
    PRAVIX_FIELD(replacement, pravix::kFieldPublic, pravix::Ref<UIFont>);
    PRAVIX_FIELD(symbols, pravix::kFieldPublic, pravix::Ref<SymbolList>);
    PRAVIX_FIELD(engineFont, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Font>);
    PRAVIX_FIELD(engineFontSize, pravix::kFieldPublic, int32_t) = 16;
    PRAVIX_FIELD(engineFontStyle, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(atlasSprite, pravix::kFieldPrivate | pravix::kFieldNotSerialized, pravix::Ref<KiteSpriteData>);
    PRAVIX_FIELD(premultipliedState, pravix::kFieldPrivate, int32_t) = -1;
    PRAVIX_FIELD(packedState, pravix::kFieldPrivate, int32_t) = -1;

private:
    UIFont* Effective();
    bool References(UIFont* other);
    void FitToAtlasSprite();
    void TrimToSprite();
    void InvalidateSymbols();
    bool ShaderNameHas(const char* marker);
};
} // namespace Game
