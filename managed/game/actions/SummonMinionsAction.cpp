#include "managed/game/actions/SummonMinionsAction.h"

#include <optional>
#include <string>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BossState.h"
#include "managed/game/actions/BossStepNames.h"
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

GAME_CLASS(SummonMinionsAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;

int32_t CountMinions()
{
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> active = GameStateHub::Instance()->ListActiveSideOneUnits();
    int32_t count = 0;
    for (int32_t i = 0; i < active->Count(); i++)
        if (SummonMinionsAction::IsMinion((*active)[i]))
            count++;
    return count;
}

bool HasOption(UnitAI* logic, int32_t index)
{
    return logic != nullptr && logic->summonOptions != nullptr && index < logic->summonOptions->Length() &&
           (*logic->summonOptions)[index];
}
} // namespace

SummonMinionsAction::SummonMinionsAction()
{
    minionPool = pravix::NewObject<pravix::List<int32_t>>();
}

bool SummonMinionsAction::IsMinion(GridUnit* unit)
{
    return unit->GetComponent<MinionMarker>() != nullptr;
}

pravix::Routine SummonMinionsAction::MakeMinionSummoningRoutine(ActionScriptBase* by, float volume)
{
    pravix::Ref<GridUnit> unit = by->owner;
    pravix::Ref<BossState> boss = unit->GetComponent<BossState>();
    const int32_t made = boss->summonCount;
    boss->summonCount = made + 1;
    int32_t count = baseSummonCount + made;
    pravix::Ref<pravix::List<int32_t>> pool = pravix::NewObject<pravix::List<int32_t>>();
    for (int32_t i = 0; i < minionPool->Count(); i++)
        pool->Add((*minionPool)[i]);
    UnitAI* logic = unit->GetComponent<UnitAI>();
    if (HasOption(logic, 0))
    {
        count++;
        pool->Add(bonusMinionA);
    }
    if (HasOption(logic, 1))
    {
        count++;
        pool->Add(bonusMinionB);
    }
    Steps::Note([&] { return "minions " + std::to_string(count); });
    for (int32_t i = 0; i < count; i++)
    {
        if (CountMinions() >= maxMinions)
            continue;
        Steps::Sound(MinionSound(), volume, 1.0f, 0);
        const Vector2 point = (*spawnPoints)[TessalyEngine::Random::Range(0, spawnPoints->Length())];
        const std::optional<Vector2> near = GridBoard::Instance()->NearestFreeCell(point);
        if (near)
            GridUnit::FaceTowardCell(unit, near->x, near->y);
        const int32_t kind = (*pool)[TessalyEngine::Random::Range(0, pool->Count())];
        co_yield by->StartCoroutine(by->MakeSummonNearRoutine(kind, false, near.value_or(point)).Get());
    }
}

pravix::Routine SummonMinionsAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, kReactionId);
    co_yield Steps::PlayToEnd(this, SummonPose(), SummonCry(), 0.4f, 0.67f);
    co_yield StartCoroutine(MakeMinionSummoningRoutine(this, 0.25f).Get());
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.4f);
}
} // namespace Game
