#include "managed/game/effects/LinkedSealCEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectRoles.h"
#include "managed/game/effects/EffectSeal.h"

GAME_CLASS(LinkedSealCEffect, Game::UnitEffectBase) {}

namespace Game
{
pravix::Routine LinkedSealCEffect::EndRoutine()
{
    co_yield MakeSealPartnerEndRoutine<EffectRoles::SealPartnerC>(this);
    if (TessalyEngine::Object::IsAlive(this))
        TessalyEngine::Object::DestroyImmediate(this);
}
} // namespace Game
