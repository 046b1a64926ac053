#include "managed/game/effects/EvasionBoostEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectTexts.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(EvasionBoostEffect, Game::UnitEffectBase) {}

namespace Game
{
void EvasionBoostEffect::Start()
{
    UnitEffectBase::Start();
    ActionResolver* info = unit->GetInfo();
    evasionAdded = info->evasion * factor;
    info->evasion += evasionAdded;
    StartCoroutine(Visual().Show(unit, nullptr).Get());
}

pravix::Routine EvasionBoostEffect::EndRoutine()
{
    unit->GetInfo()->evasion -= evasionAdded;
    evasionAdded = 0;
    return UnitEffectBase::EndRoutine();
}

pravix::String* EvasionBoostEffect::GetName()
{
    return EffectTexts::Name(EffectTextFamily::kA, TextId());
}

pravix::String* EvasionBoostEffect::GetDescription()
{
    return EffectTexts::Fill(EffectTexts::Description(EffectTextFamily::kA, TextId()), EffectTexts::ValuePlaceholder(),
                             EffectTexts::Number(factor));
}
} // namespace Game
