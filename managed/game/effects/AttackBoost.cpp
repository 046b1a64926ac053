#include "managed/game/effects/AttackBoost.h"

#include "managed/game/effects/AttackBoostEffect.h"
#include "managed/game/effects/EffectTexts.h"
#include "managed/game/effects/HeavyAttackBoostEffect.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
template <class Self> void AttackBoost<Self>::StartBoost()
{
    UnitEffectBase::Start();
    unit = GetComponent<GridUnit>();
    Me().attackChange.Apply(unit, 1.0f + Me().factor);
    StartCoroutine(Self::Visual().Show(unit, &Me().visual).Get());
}

template <class Self> pravix::Routine AttackBoost<Self>::EndRoutine()
{
    Me().attackChange.Undo(unit);
    return UnitEffectBase::EndRoutine();
}

template <class Self> pravix::String* AttackBoost<Self>::GetName()
{
    return EffectTexts::Name(EffectTextFamily::kA, Self::TextId());
}

template <class Self> pravix::String* AttackBoost<Self>::GetDescription()
{
    return EffectTexts::Description(EffectTextFamily::kA, Self::TextId(), EffectTexts::Number(Me().factor));
}

template class AttackBoost<AttackBoostEffect>;
template class AttackBoost<HeavyAttackBoostEffect>;
} // namespace Game
