#include "managed/game/effects/LinkedSealAEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectRoles.h"
#include "managed/game/effects/EffectSeal.h"

GAME_CLASS(LinkedSealAEffect, Game::UnitEffectBase) {}

namespace Game
{
pravix::Routine LinkedSealAEffect::EndRoutine()
{
    co_yield MakeSealPartnerEndRoutine<EffectRoles::SealPartnerA>(this);
    if (TessalyEngine::Object::IsAlive(this))
        TessalyEngine::Object::DestroyImmediate(this);
}
} // namespace Game
