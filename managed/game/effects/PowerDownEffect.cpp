#include "managed/game/effects/PowerDownEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectShow.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(PowerDownEffect, Game::UnitEffectBase) {}

namespace Game
{
pravix::Routine PowerDownEffect::ShowRoutine()
{
    co_yield EffectShow::Wait(kShowDelay);
    EffectShow::AtModel(VisualName(), unit, -0.01f, 0.02f);
    EffectShow::Sound(SoundName(), kSoundVolume);
}

void PowerDownEffect::Start()
{
    if (!StartOnUnit())
        return;
    powerChange.Apply(unit, 1.0f - factor);
    StartCoroutine(ShowRoutine().Get());
}

pravix::Routine PowerDownEffect::EndRoutine()
{
    // Dividing by 1 − factor would lose power to truncation, and has nothing to divide by at factor 1.
    if (TessalyEngine::Object::IsAlive(unit))
        powerChange.Undo(unit);
    return UnitEffectBase::EndRoutine();
}
} // namespace Game
