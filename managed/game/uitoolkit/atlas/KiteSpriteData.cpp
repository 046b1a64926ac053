#include "managed/game/uitoolkit/atlas/KiteSpriteData.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteSpriteData, pravix::Object)
{
    using Game::KiteSpriteData;
    c.Flags(pravix::kTypeSerializable);
}

namespace Game
{
KiteSpriteData::KiteSpriteData() : name(pravix::String::FromUTF8("Sprite")) {}
} // namespace Game
