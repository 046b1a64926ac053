#include "managed/game/effects/FlashMarkerEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectShow.h"
#include "managed/game/effects/EmpowerEffect.h"

GAME_CLASS(FlashMarkerEffect, Game::UnitEffectBase) {}

namespace Game
{
pravix::Routine FlashMarkerEffect::ShowRoutine()
{
    EffectShow::AtModel(EmpowerEffect::VisualName(), unit, -0.01f, 0.07f);
    EffectShow::Sound(EmpowerEffect::SoundName(), 0.4f);
    co_return;
}

void FlashMarkerEffect::Start()
{
    UnitEffectBase::Start();
    StartCoroutine(ShowRoutine().Get());
}
} // namespace Game
