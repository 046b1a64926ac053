#include "managed/game/effects/DamageAuraEffect.h"

#include "Platform/Pravix/List.h"
#include "managed/engine/Random.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectHeal.h"
#include "managed/game/effects/EffectShow.h"
#include "managed/game/effects/EffectTexts.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(DamageAuraEffect, Game::UnitEffectBase) {}

namespace Game
{
void DamageAuraEffect::Start()
{
    UnitEffectBase::Start();
    aura = EffectShow::OnCell(SpriteName(), unit, true);
}

pravix::Routine DamageAuraEffect::TurnRoutine()
{
    pravix::List<pravix::Ref<ActionResolver>>* targets =
        GameStateHub::Instance()->FindUnitsInSquare(1, 1, unit->cellX, unit->cellY);
    for (int32_t i = 0; i < targets->Count(); i++)
    {
        const int32_t roll = TessalyEngine::Random::Range(unit->attackValue, unit->attackValueB);
        co_yield MakeEffectHitRoutine(unit, (*targets)[i], TruncateToInt(static_cast<float>(roll) * factor));
    }
    shownMin = TruncateToInt(static_cast<float>(unit->attackValue) * factor);
    shownMax = TruncateToInt(static_cast<float>(unit->attackValueB) * factor);
    co_yield EffectShow::Wait(0.2f);
}

pravix::Routine DamageAuraEffect::EndRoutine()
{
    EffectShow::Remove(aura);
    return UnitEffectBase::EndRoutine();
}

pravix::String* DamageAuraEffect::GetDescription()
{
    return EffectTexts::Description(EffectTextFamily::kA, TextId(), EffectTexts::Number(shownMin),
                                    EffectTexts::Number(shownMax));
}
} // namespace Game
