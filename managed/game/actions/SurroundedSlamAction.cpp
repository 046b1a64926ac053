#include "managed/game/actions/SurroundedSlamAction.h"

#include <vector>

#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BossLineAreaActionSteps.h"
#include "managed/game/actions/BossStepNames.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(SurroundedSlamAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine SurroundedSlamAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    pravix::Ref<pravix::List<pravix::Ref<ActionResolver>>> around =
        GameStateHub::Instance()->FindUnitsInSquare(0, 1, unit->cellX, unit->cellY);
    Steps::Turn(this);
    if (around->Count() <= kMostForStrike)
    {
        co_yield Steps::SpokenReaction(this, 121);
        pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
        co_yield Steps::WindUp(this, StrikeAnimation(), SlamSound(), 0.6f, 0.41f, 12);
        co_yield StartCoroutine(BossLineAreaActionSteps::BossHitAndPush(this, target, power, knockbackCells).Get());
        auto* mark =
            AttachTimedEffect<SlamMark>("SlamMark", true, target, BossLineAreaActionSteps::ActorGroup(this), markTurns);
        pravix::Ref<SlamMark>(mark)->value = static_cast<float>(markValue);
        co_yield Steps::WaitForEnd(this);
        co_return;
    }
    co_yield Steps::SpokenReaction(this, 122);
    co_yield Steps::WindUp(this, SlamAnimation(), SlamSound(), 0.6f, 0.92f, 18);
    for (int32_t i = 0; i < around->Count(); i++)
    {
        pravix::Ref<ActionResolver> slammed = (*around)[i];
        co_yield StartCoroutine(
            BossLineAreaActionSteps::BossHitAndPush(this, slammed, areaPower, areaKnockbackCells).Get());
        auto* effect = AttachTimedEffect<SlamHobble>("SlamHobble", true, slammed,
                                                     BossLineAreaActionSteps::ActorGroup(this), slamEffectTurns);
        pravix::Ref<SlamHobble>(effect)->movePenalty = slamEffectValue;
    }
    auto* self = AttachTimedEffect<SlamSelfEffect>("SlamSelfEffect", false, unit->GetInfo(),
                                                   BossLineAreaActionSteps::ActorGroup(this), selfEffectTurns);
    pravix::Ref<SlamSelfEffect>(self)->factor = selfEffectFactor;
    co_yield Steps::WaitForEnd(this);
}
} // namespace Game
