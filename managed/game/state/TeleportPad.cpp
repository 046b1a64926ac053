#include "managed/game/state/TeleportPad.h"

#include <optional>

#include "managed/engine/Debug.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector3.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(TeleportPad, TessalyEngine::PravixBehaviour) {}

namespace Game
{
pravix::Routine TeleportPad::Relocate(GridUnit* unitArgument)
{
    pravix::Ref<GridUnit> unit = unitArgument;
    GridBoard* board = GridBoard::Instance();
    const std::optional<TessalyEngine::Vector2> found = board->NearestFreeCell(exitPoint);
    if (!found.has_value())
    {
        TessalyEngine::Debug::WriteWarning(NoFreeCellText(), this);
        co_return;
    }
    const TessalyEngine::Vector2 cell = *found;
    unit->SetCellKind(GridCell::kFree);
    unit->SetCellOccupant(nullptr);
    StartCoroutine(
        unit->view->MakeEffectRoutine(unit->view->altLook ? DepartAnimationAlt() : DepartAnimation(), true, 12, true)
            .Get());
    const TessalyEngine::Vector3 stand = board->cells->Get(cell)->GetStandPoint();
    co_yield unit->StartCoroutine(unit->MakeJumpRoutine(0, stand.x, stand.y, stand.z, 1).Get());
    // The jump's last frame still carries some of its arc and may pass the point: set the unit down on it,
    // as the hub's moves do.
    unit->body->SetPosition(stand);
    unit->cellX = cell.x;
    unit->cellY = cell.y;
    unit->SetCellKind(GridCell::kOccupied);
    unit->SetCellOccupant(unit);
    StartCoroutine(unit->view->MakeEffectRoutine(ArriveAnimation(), false, 10, true).Get());
}
} // namespace Game
