#include "managed/game/actions/RelocateAction.h"

#include <cstdint>
#include <optional>

#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BossRelocation.h"
#include "managed/game/actions/BossState.h"
#include "managed/game/actions/MinionMarker.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(RelocateAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
} // namespace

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
