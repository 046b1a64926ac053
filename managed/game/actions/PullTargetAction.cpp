#include "managed/game/actions/PullTargetAction.h"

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

GAME_CLASS(PullTargetAction, Game::ActionScriptBase) {}

namespace Game
{
pravix::Routine PullTargetAction::MakeActionRoutine(StrikeRecord*)
{
    GridUnit::FaceTowardCell(pravix::Ref<GridUnit>(owner), targetCell.x, targetCell.y);
    co_yield Steps::SpokenReaction(this, kReactionId);
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    Steps::Animation(this, StrikeNames::SpellAnimation(), true);
    Steps::Sound(PullSound(), 0.6f, 1.0f, 0.59f);
    co_yield Steps::WaitForNamedFrame(this, HookThrownFrame());
    SummonMoveActionSteps::Hook(target);
    co_yield Steps::WaitForNamedFrame(this, HookCaughtFrame());
    co_yield StartCoroutine(MakePullRoutine(target->GetComponent<GridUnit>()).Get());
    GameStateHub::Instance()->eventFlag = true;
    co_yield Steps::WaitSeconds(1.0f);
}
} // namespace Game
