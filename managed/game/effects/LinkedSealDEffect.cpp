#include "managed/game/effects/LinkedSealDEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectRoles.h"
#include "managed/game/effects/EffectSeal.h"

GAME_CLASS(LinkedSealDEffect, Game::UnitEffectBase) {}

namespace Game
{
pravix::Routine LinkedSealDEffect::EndRoutine()
{
    co_yield MakeSealPartnerEndRoutine<EffectRoles::SealPartnerD>(this);
    if (TessalyEngine::Object::IsAlive(this))
        TessalyEngine::Object::DestroyImmediate(this);
}
} // namespace Game
