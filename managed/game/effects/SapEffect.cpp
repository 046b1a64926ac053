#include "managed/game/effects/SapEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/ArmourBreakEffect.h"
#include "managed/game/effects/EffectShow.h"
#include "managed/game/effects/EffectTexts.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(SapEffect, Game::UnitEffectBase) {}

namespace Game
{
pravix::Routine SapEffect::ShowRoutine()
{
    co_yield EffectShow::Wait(0.2f);
    visual = EffectShow::AtModel(ArmourBreakEffect::VisualName(), unit, -0.01f, 0.02f);
    EffectShow::Sound(ArmourBreakEffect::SoundName(), 0.4f);
}

void SapEffect::Start()
{
    UnitEffectBase::Start();
    leaveTurnFlags = true;
    if (unit == nullptr)
    {
        TessalyEngine::Object::Destroy(this);
        return;
    }
    unit = GetComponent<GridUnit>();
    ActionResolver* info = unit->GetInfo();
    evasionRemoved = info->evasion * evasionFactor;
    counterRemoved = unit->rateB * counterFactor;
    info->evasion -= evasionRemoved;
    unit->rateB -= counterRemoved;
    StartCoroutine(ShowRoutine().Get());
}

pravix::Routine SapEffect::EndRoutine()
{
    if (TessalyEngine::Object::IsAlive(unit))
    {
        unit->GetInfo()->evasion += evasionRemoved;
        unit->rateB += counterRemoved;
    }
    evasionRemoved = 0;
    counterRemoved = 0;
    EffectShow::Remove(visual);
    return UnitEffectBase::EndRoutine();
}

pravix::String* SapEffect::GetDescription()
{
    return EffectTexts::Description(EffectTextFamily::kB, TextId(), EffectTexts::Number(evasionFactor),
                                    EffectTexts::Number(counterFactor));
}
} // namespace Game
