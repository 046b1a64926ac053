#include "managed/game/effects/EvasionBoost.h"

#include "managed/game/effects/EffectTexts.h"
#include "managed/game/effects/EvasionBoostEffect.h"
#include "managed/game/effects/PlainEvasionBoostEffect.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
template <class Self> void EvasionBoost<Self>::StartBoost()
{
    UnitEffectBase::Start();
    ActionResolver* info = unit->GetInfo();
    Me().evasionAdded = info->evasion * Me().factor;
    info->evasion += Me().evasionAdded;
    if constexpr (requires { Self::Visual(); })
        StartCoroutine(Self::Visual().Show(unit, nullptr).Get());
}

template <class Self> pravix::Routine EvasionBoost<Self>::EndRoutine()
{
    unit->GetInfo()->evasion -= Me().evasionAdded;
    Me().evasionAdded = 0;
    return UnitEffectBase::EndRoutine();
}

template <class Self> pravix::String* EvasionBoost<Self>::GetName()
{
    return EffectTexts::Name(EffectTextFamily::kA, Self::TextId());
}

template <class Self> pravix::String* EvasionBoost<Self>::GetDescription()
{
    return EffectTexts::Description(EffectTextFamily::kA, Self::TextId(), EffectTexts::Number(Me().factor));
}

template class EvasionBoost<EvasionBoostEffect>;
template class EvasionBoost<PlainEvasionBoostEffect>;
} // namespace Game
