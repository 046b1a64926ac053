#include "managed/game/effects/SlowEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectShow.h"
#include "managed/game/effects/EffectTexts.h"
#include "managed/game/state/GridUnit.h"
#include <algorithm>

GAME_CLASS(SlowEffect, Game::UnitEffectBase) {}

namespace Game
{
void SlowEffect::Start()
{
    UnitEffectBase::Start();
    attackChange.Apply(unit, 1.0f - powerScale);
    const int32_t before = unit->moveRange;
    unit->moveRange = std::max(before - movePenalty, 1);
    moveRemoved = before - unit->moveRange;
    TessalyEngine::Vector3 at = EffectShow::CellPosition(unit);
    at.x -= 0.03f;
    at.y += 0.07f;
    aura = EffectShow::AtPoint(AuraName(), unit, at, EffectShow::Model(unit), true, 4);
    EffectShow::Sound(SoundName(), 0.4f);
}

pravix::Routine SlowEffect::EndRoutine()
{
    attackChange.Undo(unit);
    unit->moveRange += moveRemoved;
    moveRemoved = 0;
    EffectShow::Remove(aura);
    return UnitEffectBase::EndRoutine();
}

pravix::String* SlowEffect::GetDescription()
{
    return EffectTexts::Description(EffectTextFamily::kB, TextId(), EffectTexts::Number(movePenalty),
                                    EffectTexts::Number(powerScale));
}
} // namespace Game
