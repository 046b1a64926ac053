#include "managed/game/actions/AfflictingSweepAction.h"

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(AfflictingSweepAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine AfflictingSweepAction::MakeActionRoutine(StrikeRecord*)
{
    Steps::Animation(this, CastAnimation(), true);
    Steps::Sound(FirstCastSound(), 0.5f, 1.0f, 0.11f);
    Steps::Sound(SecondCastSound(), 0.6f, 1.0f, 1.05f);
    co_yield Steps::WaitForFrame(this, 10);
    pravix::Ref<CellList> keys = MarkedCells();
    for (int32_t i = 0; i < keys->Count(); i++)
    {
        pravix::Ref<ActionResolver> target = Steps::OccupantAt((*keys)[i]);
        Steps::Strike(this, target, Steps::DamageRoll(this, damageFactor), owner);
        co_yield Steps::Knockback(this, target, knockbackCells);
        AttachTimedEffect<TimedEffectF>("TimedEffectF", true, target, pravix::Ref<GridUnit>(owner)->GetGroup(),
                                        effectTurns)
            ->movePenalty = effectParam;
    }
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.5f);
}
} // namespace Game
