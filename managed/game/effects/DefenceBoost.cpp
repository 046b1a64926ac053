#include "managed/game/effects/DefenceBoost.h"

#include "managed/game/effects/DefenceBoostEffect.h"
#include "managed/game/effects/EffectTexts.h"
#include "managed/game/effects/PlainDefenceBoostEffect.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
template <class Self> void DefenceBoost<Self>::StartBoost()
{
    UnitEffectBase::Start();
    ActionResolver* info = unit->GetInfo();
    Me().defenceAdded =
        Me().flatBonus + TruncateToInt((1.0f + Me().factor) * static_cast<float>(info->defence)) - info->defence;
    info->defence += Me().defenceAdded;
    if constexpr (requires { Self::Visual(); })
        StartCoroutine(Self::Visual().Show(unit, nullptr).Get());
}

template <class Self> pravix::Routine DefenceBoost<Self>::EndRoutine()
{
    unit->GetInfo()->defence -= Me().defenceAdded;
    Me().defenceAdded = 0;
    return UnitEffectBase::EndRoutine();
}

template <class Self> pravix::String* DefenceBoost<Self>::GetName()
{
    return EffectTexts::Name(EffectTextFamily::kA, Self::TextId());
}

template <class Self> pravix::String* DefenceBoost<Self>::GetDescription()
{
    pravix::String* shown = Me().factor != 0 ? EffectTexts::Number(Me().factor) : EffectTexts::Number(Me().flatBonus);
    return EffectTexts::Description(EffectTextFamily::kA, Self::TextId(), shown);
}

template class DefenceBoost<DefenceBoostEffect>;
template class DefenceBoost<PlainDefenceBoostEffect>;
} // namespace Game
