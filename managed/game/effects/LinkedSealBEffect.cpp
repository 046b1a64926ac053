#include "managed/game/effects/LinkedSealBEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectRoles.h"
#include "managed/game/effects/EffectSeal.h"

GAME_CLASS(LinkedSealBEffect, Game::UnitEffectBase) {}

namespace Game
{
pravix::Routine LinkedSealBEffect::EndRoutine()
{
    co_yield MakeSealPartnerEndRoutine<EffectRoles::SealPartnerB>(this);
    if (TessalyEngine::Object::IsAlive(this))
        TessalyEngine::Object::DestroyImmediate(this);
}
} // namespace Game
