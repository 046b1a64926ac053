#include "managed/game/effects/PlainEvasionBoostEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectTexts.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(PlainEvasionBoostEffect, Game::UnitEffectBase) {}

namespace Game
{
void PlainEvasionBoostEffect::Start()
{
    UnitEffectBase::Start();
    ActionResolver* info = unit->GetInfo();
    evasionAdded = info->evasion * factor;
    info->evasion += evasionAdded;
}

pravix::Routine PlainEvasionBoostEffect::EndRoutine()
{
    unit->GetInfo()->evasion -= evasionAdded;
    evasionAdded = 0;
    return UnitEffectBase::EndRoutine();
}

pravix::String* PlainEvasionBoostEffect::GetName()
{
    return EffectTexts::Name(EffectTextFamily::kA, TextId());
}

pravix::String* PlainEvasionBoostEffect::GetDescription()
{
    return EffectTexts::Fill(EffectTexts::Description(EffectTextFamily::kA, TextId()), EffectTexts::ValuePlaceholder(),
                             EffectTexts::Number(factor));
}
} // namespace Game
