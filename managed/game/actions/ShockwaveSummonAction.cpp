#include "managed/game/actions/ShockwaveSummonAction.h"

#include <optional>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/engine/Vector2.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BossRelocation.h"
#include "managed/game/actions/BossState.h"
#include "managed/game/actions/BossStepNames.h"
#include "managed/game/actions/BossSummonActionSteps.h"
#include "managed/game/actions/MinionMarker.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BoardLayout.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(ShockwaveSummonAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
} // namespace

bool ShockwaveSummonAction::IsSummonerAction(ActionScriptBase* action)
{
    return action != nullptr && action->GetClass() == SummonMinionsAction::StaticClass();
}

pravix::Routine ShockwaveSummonAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    co_yield Steps::SpokenReaction(this, kReactionId);
    Steps::Animation(this, ShockwavePose(), true);
    co_yield Steps::WaitForFrame(this, 5);
    pravix::Ref<pravix::List<pravix::Ref<ActionResolver>>> struck =
        GameStateHub::Instance()->FindUnitsInSquare(0, 4, targetCell.x, targetCell.y);
    for (int32_t i = 0; i < struck->Count(); i++)
    {
        pravix::Ref<ActionResolver> target = (*struck)[i];
        Steps::EffectAt(
            pravix::String::Concat(ShockwavePrefix(), pravix::Int32::ToString(TessalyEngine::Random::Range(1, 4))),
            target, EffectAnchor::kCentre, KitePivot::kBottom);
        Steps::Knockback(this, target, knockbackCells);
        Steps::Strike(this, target, Steps::DamageRoll(this, power), unit);
    }
    pravix::Ref<pravix::Array<int32_t>> wave = waveUnits;
    for (int32_t i = 0; wave != nullptr && i < wave->Length(); i++)
        co_yield StartCoroutine(MakeSummonNearRoutine((*wave)[i], false, RollScatterPoint(-2, 3, -2, 3)).Get());
    co_yield Steps::WaitForEnd(this);

    pravix::Ref<BossState> boss = unit->GetComponent<BossState>();
    const int32_t next = boss->anchorIndex == 0 ? 1 : 0;
    if (const std::optional<Vector2> cell = BossSummonActionSteps::AnchorCell(unit, next))
    {
        boss->anchorIndex = next;
        co_yield StartCoroutine(MakeBossRelocationRoutine(this, *cell, false).Get());
    }
    else
        SupportSteps::NoCellFor(this);
    ReleaseMinions();

    pravix::Ref<SummonMinionsAction> summoner;
    pravix::Ref<pravix::List<pravix::Ref<ActionScriptBase>>> owned = unit->actions;
    for (int32_t i = 0; owned != nullptr && i < owned->Count() && summoner == nullptr; i++)
        if (IsSummonerAction((*owned)[i]))
            summoner = static_cast<SummonMinionsAction*>((*owned)[i].Get());
    co_yield Steps::SpokenReaction(this, SummonMinionsAction::kReactionId);
    Steps::Animation(this, SummonMinionsAction::SummonPose(), true);
    co_yield Steps::WaitForEnd(this);
    co_yield StartCoroutine(summoner->MakeMinionSummoningRoutine(this, 0.35f).Get());
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.4f);
}
} // namespace Game
