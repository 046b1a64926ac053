#include "managed/game/uitoolkit/atlas/KiteSpriteData.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteSpriteData, pravix::Object)
{
    using Game::KiteSpriteData;
    c.Flags(pravix::kTypeSerializable);
    c.Field("name", &KiteSpriteData::name);
    c.Field("x", &KiteSpriteData::x);
    c.Field("y", &KiteSpriteData::y);
    c.Field("width", &KiteSpriteData::width);
    c.Field("height", &KiteSpriteData::height);
    c.Field("borderLeft", &KiteSpriteData::borderLeft);
    c.Field("borderRight", &KiteSpriteData::borderRight);
    c.Field("borderTop", &KiteSpriteData::borderTop);
    c.Field("borderBottom", &KiteSpriteData::borderBottom);
    c.Field("paddingLeft", &KiteSpriteData::paddingLeft);
    c.Field("paddingRight", &KiteSpriteData::paddingRight);
    c.Field("paddingTop", &KiteSpriteData::paddingTop);
    c.Field("paddingBottom", &KiteSpriteData::paddingBottom);
}

namespace Game
{
KiteSpriteData::KiteSpriteData() : name(pravix::String::FromUTF8("Sprite")) {}
} // namespace Game
