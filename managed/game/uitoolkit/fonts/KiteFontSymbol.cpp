#include "managed/game/uitoolkit/fonts/KiteFontSymbol.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/math/KiteMath.h"

GAME_CLASS(KiteFontSymbol, pravix::Object)
{
    using Game::KiteFontSymbol;
    c.Flags(pravix::kTypeSerializable);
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
