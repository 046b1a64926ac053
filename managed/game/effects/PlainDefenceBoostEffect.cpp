#include "managed/game/effects/PlainDefenceBoostEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectTexts.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(PlainDefenceBoostEffect, Game::UnitEffectBase) {}

namespace Game
{
void PlainDefenceBoostEffect::Start()
{
    UnitEffectBase::Start();
    ActionResolver* info = unit->GetInfo();
    defenceAdded = flatBonus + TruncateToInt((1.0f + factor) * static_cast<float>(info->defence)) - info->defence;
    info->defence += defenceAdded;
}

pravix::Routine PlainDefenceBoostEffect::EndRoutine()
{
    unit->GetInfo()->defence -= defenceAdded;
    defenceAdded = 0;
    return UnitEffectBase::EndRoutine();
}

pravix::String* PlainDefenceBoostEffect::GetName()
{
    return EffectTexts::Name(EffectTextFamily::kA, TextId());
}

pravix::String* PlainDefenceBoostEffect::GetDescription()
{
    pravix::String* shown = factor != 0 ? EffectTexts::Number(factor) : EffectTexts::Number(flatBonus);
    return EffectTexts::Fill(EffectTexts::Description(EffectTextFamily::kA, TextId()), EffectTexts::ValuePlaceholder(),
                             shown);
}
} // namespace Game
