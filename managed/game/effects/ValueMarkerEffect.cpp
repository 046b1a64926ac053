#include "managed/game/effects/ValueMarkerEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectShow.h"

GAME_CLASS(ValueMarkerEffect, Game::UnitEffectBase) {}

namespace Game
{
pravix::Routine ValueMarkerEffect::ShowRoutine()
{
    if (unit != nullptr)
    {
        EffectShow::AtModel(ArmourBreakEffect::VisualName(), unit, -0.01f, 0.02f);
        EffectShow::Sound(ArmourBreakEffect::SoundName(), 0.4f);
    }
    co_yield nullptr;
}

void ValueMarkerEffect::Start()
{
    UnitEffectBase::Start();
    StartCoroutine(ShowRoutine().Get());
}
} // namespace Game
