#include "managed/game/effects/SkipTurnEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectTexts.h"

GAME_CLASS(SkipTurnEffect, Game::UnitEffectBase) {}

namespace Game
{
void SkipTurnEffect::Start()
{
    UnitEffectBase::Start();
    leaveTurnFlags = false;
}

pravix::Routine SkipTurnEffect::EndRoutine()
{
    leaveTurnFlags = true;
    return UnitEffectBase::EndRoutine();
}

pravix::String* SkipTurnEffect::GetName()
{
    return EffectTexts::Name(EffectTextFamily::kB, TextId());
}

pravix::String* SkipTurnEffect::GetDescription()
{
    return EffectTexts::Description(EffectTextFamily::kB, TextId());
}
} // namespace Game
