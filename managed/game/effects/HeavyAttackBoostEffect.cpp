#include "managed/game/effects/HeavyAttackBoostEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/BoostVisual.h"
#include "managed/game/effects/EffectTexts.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(HeavyAttackBoostEffect, Game::UnitEffectBase) {}

namespace Game
{
void HeavyAttackBoostEffect::Start()
{
    UnitEffectBase::Start();
    unit = GetComponent<GridUnit>();
    attackChange.Apply(unit, 1.0f + factor);
    StartCoroutine(Visual().Show(unit, &visual).Get());
}

pravix::Routine HeavyAttackBoostEffect::EndRoutine()
{
    attackChange.Undo(unit);
    return UnitEffectBase::EndRoutine();
}

pravix::String* HeavyAttackBoostEffect::GetName()
{
    return EffectTexts::Name(EffectTextFamily::kA, TextId());
}

pravix::String* HeavyAttackBoostEffect::GetDescription()
{
    return EffectTexts::Fill(EffectTexts::Description(EffectTextFamily::kA, TextId()), EffectTexts::ValuePlaceholder(),
                             EffectTexts::Number(factor));
}
} // namespace Game
