#include "managed/game/actions/BossSummonActionSteps.h"

#include <optional>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/List.h"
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

namespace Game
{
namespace BossSummonActionSteps
{
using TessalyEngine::Vector2;

std::optional<Vector2> AnchorCell(GridUnit* unit, int32_t anchor)
{
    pravix::Ref<BossState> boss = unit->GetComponent<BossState>();
    return GridBoard::Instance()->NearestReachableCell(nullptr, (*boss->anchorPoints)[anchor],
                                                       Vector2(unit->cellX, unit->cellY));
}
} // namespace BossSummonActionSteps
} // namespace Game
