#include "managed/game/effects/GuardEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectShow.h"
#include "managed/game/effects/EffectTexts.h"
#include "managed/game/effects/EffectThreat.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(GuardEffect, Game::UnitEffectBase) {}

namespace Game
{
void GuardEffect::Start()
{
    UnitEffectBase::Start();
    counterAdded = counterBonus;
    evasionAdded = evasionBonus;
    unit->rateB += counterAdded;
    unit->GetInfo()->evasion += evasionAdded;
    AddThreatOfEveryComputerUnit(unit, kThreat);
    EffectShow::AtUnit(VisualName(), unit);
    EffectShow::Sound(SoundName(), 0.35f);
}

pravix::Routine GuardEffect::EndRoutine()
{
    unit->rateB -= counterAdded;
    unit->GetInfo()->evasion -= evasionAdded;
    AddThreatOfEveryComputerUnit(unit, -kThreat);
    return UnitEffectBase::EndRoutine();
}

pravix::String* GuardEffect::GetDescription()
{
    return EffectTexts::Description(EffectTextFamily::kA, TextId(), EffectTexts::Number(evasionBonus),
                                    EffectTexts::Number(counterBonus));
}
} // namespace Game
