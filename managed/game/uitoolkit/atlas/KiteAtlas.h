#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Material.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Texture.h"
#include "managed/game/core/GameGenericList.h"
#include "managed/game/uitoolkit/atlas/KiteSpriteData.h"

namespace Game
{
// A texture atlas on an asset object: a material whose main texture packs many sprites, and the sprite
// records that place them. An atlas may hand everything over to a replacement, so swapping one atlas
// re-targets every user of the first: most operations act on the last atlas of the replacement chain.
// Lookups by name go through an index rebuilt lazily whenever it no longer matches the list. Main thread.
class KiteAtlas : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteAtlas, TessalyEngine::PravixBehaviour)
public:
    // A sprite of the older layout: float rectangles in pixels or texture coordinates, paddings as
    // fractions of the outer size. Converted once into sprite records.
    class LegacySprite : public pravix::Object
    {
        PRAVIX_OBJECT(LegacySprite, pravix::Object)
    public:
        LegacySprite();
        bool HasPadding() const;

        PRAVIX_FIELD(name, pravix::kFieldPublic, pravix::Ref<pravix::String>);
        PRAVIX_FIELD(outer, pravix::kFieldPublic, TessalyEngine::Rect){0.0f, 0.0f, 1.0f, 1.0f};
        PRAVIX_FIELD(inner, pravix::kFieldPublic, TessalyEngine::Rect){0.0f, 0.0f, 1.0f, 1.0f};
        PRAVIX_FIELD(paddingLeft, pravix::kFieldPublic, float) = 0.0f;
        PRAVIX_FIELD(paddingRight, pravix::kFieldPublic, float) = 0.0f;
        PRAVIX_FIELD(paddingTop, pravix::kFieldPublic, float) = 0.0f;
        PRAVIX_FIELD(paddingBottom, pravix::kFieldPublic, float) = 0.0f;
    };

    enum LegacyUnits : int32_t
    {
        kLegacyPixels = 0,
        kLegacyTexCoords = 1,
    };

    using SpriteList = pravix::List<pravix::Ref<KiteSpriteData>>;
    using NameList = GameGenericList<pravix::Ref<pravix::String>>;

    KiteAtlas();

    TessalyEngine::Material* GetMaterial();
    void SetMaterial(TessalyEngine::Material* value);
    bool IsPremultipliedAlpha();
    SpriteList* GetSpriteList();
    void SetSpriteList(SpriteList* value);
    TessalyEngine::Texture* GetTexture();
    float GetPixelSize();
    void SetPixelSize(float value);
    KiteAtlas* GetReplacement() { return replacement.Get(); }
    // Itself counts as none; a link that would close a loop of replacements is refused.
    void SetReplacement(KiteAtlas* value);

    KiteSpriteData* FindSprite(pravix::String* name);
    void RebuildSpriteIndex();
    pravix::String* GetRandomSpriteName(pravix::String* prefix);
    // This atlas's own list, by name in the culture's order (null records and names first); equal names
    // keep their order. The index is rebuilt, since the count alone would not show the move.
    void SortAlphabetically();
    NameList* GetSpriteNames();
    // The name equal to match in any case alone, else every name holding all of match's words in any case.
    NameList* GetSpriteNames(pravix::String* match);
    bool UpgradeLegacySprites();
    bool References(KiteAtlas* other);
    // Rebuilds every active sprite, every loaded font and every active label using a related atlas,
    // through the chain from its end.
    void RefreshUsers();
    static bool CheckIfRelated(KiteAtlas* a, KiteAtlas* b);

    static constexpr float kMinPixelSize = 0.25f;
    static constexpr float kMaxPixelSize = 4.0f;
    // Longer replacement chains are taken for loops read from bad data and cut there.
    static constexpr int32_t kMaxReplacementChain = 32;
    static constexpr int32_t kTextureSizeWithoutTexture = 512;
    static constexpr const char* kPremultipliedShaderMarker = "Premultiplied";

    PRAVIX_FIELD(material, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Material>);
    PRAVIX_FIELD(spriteList, pravix::kFieldPublic, pravix::Ref<SpriteList>);
    PRAVIX_FIELD(pixelSize, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(replacement, pravix::kFieldPublic, pravix::Ref<KiteAtlas>);
    PRAVIX_FIELD(legacyCoordinates, pravix::kFieldPublic, int32_t) = kLegacyPixels;
    PRAVIX_FIELD(legacySprites, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<LegacySprite>>>);
    PRAVIX_FIELD(premultipliedState, pravix::kFieldPrivate, int32_t) = -1;
    PRAVIX_FIELD(spriteIndex, pravix::kFieldPrivate,
                 pravix::Ref<pravix::Dictionary<pravix::Ref<pravix::String>, int32_t>>);

private:
    KiteAtlas* Effective();
    // The lookup and the conversion on this atlas itself, once the chain has been walked.
    KiteSpriteData* FindOwnSprite(pravix::String* name);
    bool UpgradeOwnLegacySprites();
    KiteSpriteData* ScanForName(pravix::String* name);
};
} // namespace Game
