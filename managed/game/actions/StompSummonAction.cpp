#include "managed/game/actions/StompSummonAction.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/CloseSummonAction.h"
#include "managed/game/actions/QuakeSummonListAction.h"
#include "managed/game/actions/RowQuakeSummonActionSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(StompSummonAction, Game::ActionScriptBase) {}

namespace Game
{
bool StompSummonAction::IsMarkedMinion(GridUnit* unit)
{
    return unit->GetGameObject()->GetName()->Contains(MinionMarker());
}

int32_t StompSummonAction::CountMarkedMinions()
{
    pravix::Ref<UnitList> units = GameStateHub::Instance()->ListActiveSideOneUnits();
    int32_t count = 0;
    for (int32_t i = 0; i < units->Count(); i++)
        if (IsMarkedMinion((*units)[i]))
            count++;
    return count;
}

pravix::Routine StompSummonAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield StartCoroutine(RowQuakeSummonActionSteps::StompWindUp(this, kReactionId).Get());
    pravix::Ref<CellList> keys = MarkedCells();
    // A fixed amount: no factor, and a critical does not double it.
    for (int32_t i = 0; i < keys->Count(); i++)
        RowQuakeSummonActionSteps::Shake(this, Steps::OccupantAt((*keys)[i]), knockbackCells,
                                         TessalyEngine::Random::Range(damageMin, damageMax));
    AimAtFreeCell();
    co_yield Steps::WindUp(this, CloseSummonAction::CastAnimation(), SummonCastSound(), 0.6f, 0.42f, 15);
    Steps::Sound(QuakeSummonListAction::SummonSound(), 0.35f, 1.0f, 0);
    for (int32_t n = 0; n < summonCount; n++)
    {
        if (CountMarkedMinions() >= summonCap)
            continue;
        co_yield StartCoroutine(MakeSummonNearRoutine(kMinionIndex, false, RollScatterPoint(-6, 7, -6, 7)).Get());
        co_yield Steps::WaitSeconds(0.3f);
    }
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.4f);
}
} // namespace Game
