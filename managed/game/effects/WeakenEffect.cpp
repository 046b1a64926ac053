#include "managed/game/effects/WeakenEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectShow.h"
#include "managed/game/effects/SlowEffect.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(WeakenEffect, Game::UnitEffectBase) {}

namespace Game
{
pravix::Routine WeakenEffect::ShowRoutine()
{
    co_yield EffectShow::Wait(0.2f);
    EffectShow::AtModel(VisualName(), unit, -0.01f, 0.02f);
    EffectShow::Sound(SlowEffect::SoundName(), 0.35f);
}

void WeakenEffect::Start()
{
    if (!StartOnUnit())
        return;
    attackChange.Apply(unit, 1.0f - powerScale);
    StartCoroutine(ShowRoutine().Get());
}

pravix::Routine WeakenEffect::EndRoutine()
{
    if (TessalyEngine::Object::IsAlive(unit))
        attackChange.Undo(unit);
    return UnitEffectBase::EndRoutine();
}
} // namespace Game
