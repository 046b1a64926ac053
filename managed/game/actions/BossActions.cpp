#include "managed/game/actions/BossActions.h"

#include <optional>

#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(BossState, TessalyEngine::PravixBehaviour) {}
GAME_CLASS(MinionMarker, TessalyEngine::PravixBehaviour) {}
GAME_CLASS(DevourMinionAction, Game::ActionScriptBase) {}
GAME_CLASS(RelocateAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using Steps = ActionSteps;
using TessalyEngine::Vector2;
} // namespace

pravix::Routine MakeBossRelocationRoutine(ActionScriptBase* action, Vector2 point, bool withSounds)
{
    pravix::Ref<GridUnit> unit = action->owner;
    action->targetCell = point;
    Steps::Turn(action);
    Steps::Animation(action, RelocateAction::VanishAnimation(), false);
    if (withSounds)
    {
        Steps::Sound(RelocateAction::VanishSoundA(), 0.3f, 1.0f, 0.89f);
        Steps::Sound(RelocateAction::VanishSoundB(), 0.6f, 1.0f, 1.12f);
    }
    co_yield Steps::WaitForEnd(action);
    co_yield SupportSteps::MakeReappearRoutine(action, unit, point);
    co_yield Steps::WaitSeconds(0.1f);
    if (withSounds)
    {
        Steps::Sound(RelocateAction::AppearSound(), 0.6f, 1.0f, 0.18f);
        Steps::Sound(RelocateAction::VanishSoundA(), 0.3f, 1.0f, 0.85f);
    }
    Steps::Animation(action, RelocateAction::AppearAnimation(), true);
    co_yield Steps::WaitForEnd(action);
    unit->acted = true;
}

void ReleaseMinions()
{
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> active = GameStateHub::Instance()->ListActiveSideOneUnits();
    for (int32_t i = 0; i < active->Count(); i++)
        if (MinionMarker* marker = (*active)[i]->GetComponent<MinionMarker>())
            marker->bossLink = 0;
}

pravix::Routine DevourMinionAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<ActionResolver> minion = Steps::LookUpTarget(this);
    pravix::Ref<MinionMarker> marker = minion->GetComponent<MinionMarker>();
    if (marker == nullptr)
        co_return;
    Steps::Turn(this);
    co_yield Steps::SpokenReaction(this, 123);
    Steps::Sound(DevourSound(), 0.55f, 1.0f, 0.92f);
    Steps::Animation(this, DevourAnimation(), true);
    co_yield Steps::WaitForEnd(this);
    Steps::HurtEffectAt(minion);
    Steps::SetAiWeights(this, marker->ownerActionName, 1.0f);
    pravix::Ref<GridUnit>(owner)->GetComponent<BossState>()->summonCount = 0;
    Steps::Strike(this, minion, kDevourDamage, owner);
}

pravix::Routine RelocateAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    pravix::Ref<BossState> boss = unit->GetComponent<BossState>();
    const int32_t next = boss->anchorIndex == 0 ? 1 : 0;
    const std::optional<Vector2> cell = GridBoard::Instance()->NearestReachableCell(
        nullptr, (*boss->anchorPoints)[next], Vector2(unit->cellX, unit->cellY));
    if (!cell)
    {
        SupportSteps::NoCellFor(this);
        co_return;
    }
    boss->anchorIndex = next;
    co_yield StartCoroutine(MakeBossRelocationRoutine(this, *cell, true).Get());
    ReleaseMinions();
    co_yield Steps::WaitSeconds(0.4f);
}
} // namespace Game
