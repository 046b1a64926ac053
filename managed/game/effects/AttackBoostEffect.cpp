#include "managed/game/effects/AttackBoostEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/BoostVisual.h"
#include "managed/game/effects/EffectTexts.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(AttackBoostEffect, Game::UnitEffectBase) {}

namespace Game
{
void AttackBoostEffect::Start()
{
    UnitEffectBase::Start();
    unit = GetComponent<GridUnit>();
    attackChange.Apply(unit, 1.0f + factor);
    StartCoroutine(Visual().Show(unit, &visual).Get());
}

pravix::Routine AttackBoostEffect::EndRoutine()
{
    attackChange.Undo(unit);
    return UnitEffectBase::EndRoutine();
}

pravix::String* AttackBoostEffect::GetName()
{
    return EffectTexts::Name(EffectTextFamily::kA, TextId());
}

pravix::String* AttackBoostEffect::GetDescription()
{
    return EffectTexts::Fill(EffectTexts::Description(EffectTextFamily::kA, TextId()), EffectTexts::ValuePlaceholder(),
                             EffectTexts::Number(factor));
}
} // namespace Game
