#include "managed/game/uitoolkit/fonts/KiteFontSymbol.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/math/KiteMath.h"

GAME_CLASS(KiteFontSymbol, pravix::Object)
{
    using Game::KiteFontSymbol;
    c.Flags(pravix::kTypeSerializable);
    c.Field("sequence", &KiteFontSymbol::sequence);
    c.Field("spriteName", &KiteFontSymbol::spriteName);
    c.Field("sprite", &KiteFontSymbol::sprite, pravix::kFieldPrivate);
    c.Field("isValid", &KiteFontSymbol::isValid, pravix::kFieldPrivate);
    c.Field("length", &KiteFontSymbol::length, pravix::kFieldPrivate);
    c.Field("offsetX", &KiteFontSymbol::offsetX, pravix::kFieldPrivate);
    c.Field("offsetY", &KiteFontSymbol::offsetY, pravix::kFieldPrivate);
    c.Field("width", &KiteFontSymbol::width, pravix::kFieldPrivate);
    c.Field("height", &KiteFontSymbol::height, pravix::kFieldPrivate);
    c.Field("advance", &KiteFontSymbol::advance, pravix::kFieldPrivate);
    c.Field("uvRect", &KiteFontSymbol::uvRect, pravix::kFieldPrivate);
}

namespace Game
{
int32_t KiteFontSymbol::GetLength()
{
    if (length == 0)
        length = sequence.Get() != nullptr ? sequence->Length() : 0;
    return length;
}

bool KiteFontSymbol::Validate(KiteAtlas* atlas)
{
    if (atlas == nullptr)
        return false;
    if (isValid)
        return sprite.Get() != nullptr;
    if (pravix::String::IsNullOrEmpty(spriteName.Get()))
        return false;
    sprite = atlas->FindSprite(spriteName.Get());
    if (sprite.Get() == nullptr)
        return false;
    TessalyEngine::Texture* texture = atlas->GetTexture();
    if (texture == nullptr)
    {
        sprite = nullptr;
        return false;
    }
    const TessalyEngine::Rect pixels(static_cast<float>(sprite->x), static_cast<float>(sprite->y),
                                     static_cast<float>(sprite->width), static_cast<float>(sprite->height));
    uvRect = KiteMath::ToTexCoords(pixels, texture->GetWidth(), texture->GetHeight());
    offsetX = sprite->paddingLeft;
    offsetY = sprite->paddingTop;
    width = sprite->width;
    height = sprite->height;
    advance = sprite->paddingLeft + sprite->width + sprite->paddingRight;
    isValid = true;
    return true;
}
} // namespace Game
