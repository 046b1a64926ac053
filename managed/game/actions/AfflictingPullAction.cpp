#include "managed/game/actions/AfflictingPullAction.h"

#include <optional>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector3.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/SummonMoveActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BattleRecord.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(AfflictingPullAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine AfflictingPullAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    GridUnit::FaceTowardCell(unit, targetCell.x, targetCell.y);
    co_yield Steps::SpokenReaction(this, kReactionId);
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    Steps::Animation(this, StrikeNames::ActionAnimation(), true);
    Steps::Sound(StrikeNames::SwishSound(), 0.6f, 1.0f, 0.76f);
    Steps::Sound(OwnSound(), 0.6f, 1.0f, 0.94f);
    co_yield Steps::WaitForFrame(this, 14);
    SummonMoveActionSteps::Hook(target);
    co_yield StartCoroutine(MakePullRoutine(target->GetComponent<GridUnit>()).Get());
    co_yield Steps::WaitForEnd(this);
    AttachTimedEffect<TimedEffectO>("TimedEffectO", true, target, unit->GetGroup(), 1);
    GameStateHub::Instance()->eventFlag = true;
}
} // namespace Game
