#include "managed/game/effects/UnitEffectBase.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(UnitEffectBase, TessalyEngine::PravixBehaviour)
{
    c.Field("effectId", &Game::UnitEffectBase::effectId);
    c.Field("turnsLeft", &Game::UnitEffectBase::turnsLeft);
    c.Field("countsDown", &Game::UnitEffectBase::countsDown);
}
