#include "managed/game/effects/DefenceBoostEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectTexts.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(DefenceBoostEffect, Game::UnitEffectBase) {}

namespace Game
{
void DefenceBoostEffect::Start()
{
    UnitEffectBase::Start();
    ActionResolver* info = unit->GetInfo();
    defenceAdded = flatBonus + TruncateToInt((1.0f + factor) * static_cast<float>(info->defence)) - info->defence;
    info->defence += defenceAdded;
    StartCoroutine(Visual().Show(unit, nullptr).Get());
}

pravix::Routine DefenceBoostEffect::EndRoutine()
{
    unit->GetInfo()->defence -= defenceAdded;
    defenceAdded = 0;
    return UnitEffectBase::EndRoutine();
}

pravix::String* DefenceBoostEffect::GetName()
{
    return EffectTexts::Name(EffectTextFamily::kA, TextId());
}

pravix::String* DefenceBoostEffect::GetDescription()
{
    pravix::String* shown = factor != 0 ? EffectTexts::Number(factor) : EffectTexts::Number(flatBonus);
    return EffectTexts::Fill(EffectTexts::Description(EffectTextFamily::kA, TextId()), EffectTexts::ValuePlaceholder(),
                             shown);
}
} // namespace Game
