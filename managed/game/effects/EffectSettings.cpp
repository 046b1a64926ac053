#include "managed/game/effects/EffectSettings.h"

#include "managed/game/core/GameClass.h"

PRAVIX_DEFINE_VALUE_TYPE(Game::EffectSettings, "Game.dll", "Game", "EffectSettings")
{
    c.Flags(pravix::kTypeSerializable);
}
