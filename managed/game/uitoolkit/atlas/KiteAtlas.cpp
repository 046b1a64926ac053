#include "managed/game/uitoolkit/atlas/KiteAtlas.h"

#include <algorithm>

#include "Platform/Pravix/StringView.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/engine/Shader.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/atlas/ReplacementChain.h"
#include "managed/game/uitoolkit/math/KiteMath.h"

PRAVIX_DEFINE_CLASS(Game::KiteAtlas::LegacySprite, pravix::Object, "Game.dll", "Game", "KiteAtlas/LegacySprite")
{
    c.Flags(pravix::kTypeSerializable);
}

GAME_CLASS(KiteAtlas, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/UI/Atlas");
    using Game::KiteAtlas;
}

namespace Game
{
using TessalyEngine::Material;
using TessalyEngine::Mathf;
using TessalyEngine::Rect;

namespace
{
bool HasName(KiteSpriteData* sprite)
{
    return sprite != nullptr && !pravix::String::IsNullOrEmpty(sprite->name.Get());
}
} // namespace

KiteAtlas::LegacySprite::LegacySprite() : name(pravix::String::FromUTF8("Sprite")) {}

bool KiteAtlas::LegacySprite::HasPadding() const
{
    return paddingLeft != 0.0f || paddingRight != 0.0f || paddingTop != 0.0f || paddingBottom != 0.0f;
}

KiteAtlas::KiteAtlas()
    : spriteList(pravix::New<SpriteList>()), legacySprites(pravix::New<pravix::List<pravix::Ref<LegacySprite>>>()),
      spriteIndex(pravix::New<pravix::Dictionary<pravix::Ref<pravix::String>, int32_t>>())
{
}

// A destroyed replacement counts as none, as engine objects compare equal to null once destroyed.
KiteAtlas* KiteAtlas::Effective()
{
    return ReplacementChain::Last(this);
}

Material* KiteAtlas::GetMaterial()
{
    return Effective()->material.Get();
}

// Every material change forgets whether the atlas draws premultiplied, the first one included: taking a
// first material as straight alpha without looking drew premultiplied atlases wrong.
void KiteAtlas::SetMaterial(Material* value)
{
    KiteAtlas* atlas = Effective();
    const bool replacing = atlas->material.Get() != nullptr;
    if (replacing)
        atlas->RefreshUsers();
    atlas->premultipliedState = -1;
    atlas->material = value;
    if (replacing)
        atlas->RefreshUsers();
}

bool KiteAtlas::IsPremultipliedAlpha()
{
    KiteAtlas* atlas = Effective();
    if (atlas->premultipliedState == -1)
    {
        Material* mat = atlas->GetMaterial();
        TessalyEngine::Shader* shader = mat != nullptr ? mat->GetShader() : nullptr;
        const bool marked =
            shader != nullptr && shader->GetName()->Contains(pravix::String::FromUTF8(kPremultipliedShaderMarker));
        atlas->premultipliedState = marked ? 1 : 0;
    }
    return atlas->premultipliedState == 1;
}

KiteAtlas::SpriteList* KiteAtlas::GetSpriteList()
{
    KiteAtlas* atlas = Effective();
    if (atlas->spriteList->Count() == 0)
        atlas->UpgradeOwnLegacySprites();
    return atlas->spriteList.Get();
}

void KiteAtlas::SetSpriteList(SpriteList* value)
{
    Effective()->spriteList = value;
}

TessalyEngine::Texture* KiteAtlas::GetTexture()
{
    Material* mat = GetMaterial();
    return mat != nullptr ? mat->GetMainTexture() : nullptr;
}

float KiteAtlas::GetPixelSize()
{
    return Effective()->pixelSize;
}

void KiteAtlas::SetPixelSize(float value)
{
    KiteAtlas* atlas = Effective();
    value = Mathf::ClampRange(value, kMinPixelSize, kMaxPixelSize);
    if (value == atlas->pixelSize)
        return;
    atlas->pixelSize = value;
    atlas->RefreshUsers();
}

void KiteAtlas::SetReplacement(KiteAtlas* value)
{
    if (!ReplacementChain::Link(this, value))
        return;
    premultipliedState = -1;
    if (replacement.Get() != nullptr)
        material = nullptr;
    RefreshUsers();
}

KiteSpriteData* KiteAtlas::FindSprite(pravix::String* name)
{
    return Effective()->FindOwnSprite(name);
}

KiteSpriteData* KiteAtlas::FindOwnSprite(pravix::String* name)
{
    if (pravix::String::IsNullOrEmpty(name))
        return nullptr;
    if (spriteList->Count() == 0 && (!UpgradeOwnLegacySprites() || spriteList->Count() == 0))
        return nullptr;
    if (spriteIndex->Count() != spriteList->Count())
        RebuildSpriteIndex();
    int32_t index = -1;
    if (spriteIndex->TryGetValue(name, index))
    {
        if (index >= 0 && index < spriteList->Count())
            return (*spriteList)[index].Get();
        RebuildSpriteIndex();
        if (!spriteIndex->TryGetValue(name, index))
            return nullptr;
        return (*spriteList)[index].Get();
    }
    return ScanForName(name);
}

// Catches records renamed or exchanged while the count stayed the same.
KiteSpriteData* KiteAtlas::ScanForName(pravix::String* name)
{
    for (int32_t i = 0; i < spriteList->Count(); i++)
    {
        KiteSpriteData* sprite = (*spriteList)[i].Get();
        if (HasName(sprite) && sprite->name->View() == name->View())
        {
            RebuildSpriteIndex();
            return sprite;
        }
    }
    return nullptr;
}

void KiteAtlas::RebuildSpriteIndex()
{
    spriteIndex->Clear();
    for (int32_t i = 0; i < spriteList->Count(); i++)
    {
        KiteSpriteData* sprite = (*spriteList)[i].Get();
        if (sprite != nullptr && sprite->name.Get() != nullptr)
            spriteIndex->Set(sprite->name, i);
    }
}

pravix::String* KiteAtlas::GetRandomSpriteName(pravix::String* prefix)
{
    if (FindSprite(prefix) != nullptr)
        return prefix;
    NameList* names = pravix::NewObject<NameList>();
    SpriteList* sprites = GetSpriteList();
    for (int32_t i = 0; i < sprites->Count(); i++)
    {
        KiteSpriteData* sprite = (*sprites)[i].Get();
        if (HasName(sprite) && (prefix == nullptr || sprite->name->StartsWith(prefix)))
            names->Add(sprite->name);
    }
    if (names->count == 0)
        return nullptr;
    return names->GetAt(TessalyEngine::Random::Range(0, names->count)).Get();
}

void KiteAtlas::SortAlphabetically()
{
    if (spriteList->Count() > 1)
    {
        pravix::Ref<KiteSpriteData>* first = &(*spriteList)[0];
        std::stable_sort(first, first + spriteList->Count(),
                         [](const pravix::Ref<KiteSpriteData>& a, const pravix::Ref<KiteSpriteData>& b)
                         {
                             pravix::String* left = a.Get() != nullptr ? a->name.Get() : nullptr;
                             pravix::String* right = b.Get() != nullptr ? b->name.Get() : nullptr;
                             return pravix::String::Compare(left, right) < 0;
                         });
    }
    RebuildSpriteIndex();
}

KiteAtlas::NameList* KiteAtlas::GetSpriteNames()
{
    SpriteList* sprites = GetSpriteList();
    NameList* names = pravix::NewObject<NameList>();
    for (int32_t i = 0; i < sprites->Count(); i++)
        if (HasName((*sprites)[i].Get()))
            names->Add((*sprites)[i]->name);
    return names;
}

KiteAtlas::NameList* KiteAtlas::GetSpriteNames(pravix::String* match)
{
    if (pravix::String::IsNullOrEmpty(match))
        return GetSpriteNames();
    SpriteList* sprites = GetSpriteList();
    NameList* names = pravix::NewObject<NameList>();
    pravix::String* loweredMatch = match->ToLowerInvariant();
    for (int32_t i = 0; i < sprites->Count(); i++)
    {
        KiteSpriteData* sprite = (*sprites)[i].Get();
        if (HasName(sprite) && sprite->name->ToLowerInvariant()->View() == loweredMatch->View())
        {
            names->Add(sprite->name);
            return names;
        }
    }
    auto* keywords = match->Split(u' ', 0x7fffffff, pravix::kSplitRemoveEmptyEntries);
    for (int32_t k = 0; k < keywords->Length(); k++)
        (*keywords)[k] = (*keywords)[k]->ToLower();
    for (int32_t i = 0; i < sprites->Count(); i++)
    {
        KiteSpriteData* sprite = (*sprites)[i].Get();
        if (!HasName(sprite))
            continue;
        pravix::String* lowered = sprite->name->ToLower();
        bool all = true;
        for (int32_t k = 0; k < keywords->Length() && all; k++)
            all = lowered->Contains((*keywords)[k].Get());
        if (all)
            names->Add(sprite->name);
    }
    return names;
}

bool KiteAtlas::UpgradeLegacySprites()
{
    return Effective()->UpgradeOwnLegacySprites();
}

bool KiteAtlas::UpgradeOwnLegacySprites()
{
    if (spriteList->Count() != 0 || legacySprites->Count() == 0 || !TessalyEngine::Object::IsAlive(material.Get()))
        return false;
    TessalyEngine::Texture* texture = material->GetMainTexture();
    const int32_t width = texture != nullptr ? texture->GetWidth() : kTextureSizeWithoutTexture;
    const int32_t height = texture != nullptr ? texture->GetHeight() : kTextureSizeWithoutTexture;
    for (int32_t i = 0; i < legacySprites->Count(); i++)
    {
        LegacySprite* legacy = (*legacySprites)[i].Get();
        Rect outer = legacy->outer;
        Rect inner = legacy->inner;
        if (legacyCoordinates == kLegacyTexCoords)
        {
            outer = KiteMath::ToPixels(outer, width, height, true);
            inner = KiteMath::ToPixels(inner, width, height, true);
        }
        auto* sprite = pravix::NewObject<KiteSpriteData>();
        sprite->name = legacy->name;
        sprite->x = Mathf::RoundToInteger(outer.GetXMin());
        sprite->y = Mathf::RoundToInteger(outer.GetYMin());
        sprite->width = Mathf::RoundToInteger(outer.GetWidth());
        sprite->height = Mathf::RoundToInteger(outer.GetHeight());
        sprite->paddingLeft = Mathf::RoundToInteger(legacy->paddingLeft * outer.GetWidth());
        sprite->paddingRight = Mathf::RoundToInteger(legacy->paddingRight * outer.GetWidth());
        sprite->paddingTop = Mathf::RoundToInteger(legacy->paddingTop * outer.GetHeight());
        sprite->paddingBottom = Mathf::RoundToInteger(legacy->paddingBottom * outer.GetHeight());
        sprite->borderLeft = Mathf::RoundToInteger(inner.GetXMin() - outer.GetXMin());
        sprite->borderRight = Mathf::RoundToInteger(outer.GetXMax() - inner.GetXMax());
        sprite->borderTop = Mathf::RoundToInteger(inner.GetYMin() - outer.GetYMin());
        sprite->borderBottom = Mathf::RoundToInteger(outer.GetYMax() - inner.GetYMax());
        spriteList->Add(sprite);
    }
    legacySprites->Clear();
    return true;
}

bool KiteAtlas::References(KiteAtlas* other)
{
    return ReplacementChain::Reaches(this, other);
}

bool KiteAtlas::CheckIfRelated(KiteAtlas* a, KiteAtlas* b)
{
    if (a == nullptr || b == nullptr)
        return false;
    return a == b || a->References(b) || b->References(a);
}
} // namespace Game
