#include "managed/game/effects/EffectSettings.h"

#include "managed/game/core/GameClass.h"

PRAVIX_DEFINE_VALUE_TYPE(Game::EffectSettings, "Game.dll", "Game", "EffectSettings")
{
    c.Flags(pravix::kTypeSerializable);
    c.Field("first", &Game::EffectSettings::first);
    c.Field("second", &Game::EffectSettings::second);
    c.Field("third", &Game::EffectSettings::third);
    c.Field("fourth", &Game::EffectSettings::fourth);
    c.Field("block", &Game::EffectSettings::block);
}
