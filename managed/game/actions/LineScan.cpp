#include "managed/game/actions/LineScan.h"

#include <string>

#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/engine/Vector3.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
using ResolverList = pravix::List<pravix::Ref<ActionResolver>>;
} // namespace

Vector2 LineScan::IntegerKey(Vector2 point)
{
    return Vector2(static_cast<float>(TessalyEngine::Mathf::RoundToInteger(point.x)),
                   static_cast<float>(TessalyEngine::Mathf::RoundToInteger(point.y)));
}

Vector2 LineScan::Landing(Vector2 from, Vector2 to, int32_t reach)
{
    const Vector2 direction = Vector2::Sub(to, from).GetNormalised();
    for (int32_t k = reach - 1; k >= 0; k--)
    {
        const Vector2 landing = IntegerKey(Vector2::Add(to, Vector2::MulScalar(direction, static_cast<float>(k))));
        GridCell* cell = ActionSteps::CellAt(landing);
        if (cell != nullptr && cell->kind == GridCell::kFree)
            return landing;
    }
    return to;
}

LineScan LineScan::Run(int32_t group, Vector2 from, Vector2 to)
{
    const Vector2 direction = Vector2::Sub(to, from).GetNormalised();
    LineScan scan{from, pravix::NewObject<ResolverList>()};
    int32_t trailing = 0;
    Vector2 at = from;
    for (int32_t step = 0; Vector2::NotEqual(at, to); step++)
    {
        at = IntegerKey(Vector2::Add(from, Vector2::MulScalar(direction, static_cast<float>(step))));
        GridCell* cell = ActionSteps::CellAt(at);
        if (cell == nullptr || cell->kind == GridCell::kBlocked)
            break;
        if (cell->kind == GridCell::kOccupied)
        {
            ActionResolver* unit = cell->GetOccupantInfo();
            if (unit != nullptr && unit->group != group)
            {
                scan.struck->Add(unit);
                trailing++;
            }
        }
        else
        {
            scan.stop = at;
            trailing = 0;
        }
    }
    // Units beyond the last open cell are not reached.
    for (; trailing > 0; trailing--)
        scan.struck->RemoveAt(scan.struck->Count() - 1);
    return scan;
}
} // namespace Game
