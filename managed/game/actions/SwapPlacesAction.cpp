#include "managed/game/actions/SwapPlacesAction.h"

#include <string>

#include "Platform/Pravix/Number.h"
#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(SwapPlacesAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;

// The unit's own transform snapped onto its cell, where it stood kept as its move start.
void SnapToCell(GridUnit* unit)
{
    unit->moveStart = unit->GetTransform()->GetPosition();
    unit->GetTransform()->SetLocalPosition(unit->GetCellLocalPosition());
}
} // namespace

pravix::Routine SwapPlacesAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::WaitSeconds(0.5f);
    pravix::Ref<UnitList> others = GameStateHub::Instance()->ListActiveSideOneUnits();
    if (others->Count() == 0)
        co_return;
    pravix::Ref<GridUnit> unit = owner;
    pravix::Ref<GridUnit> other = (*others)[0];
    unit->SetCellKind(GridCell::kFree);
    unit->SetCellOccupant(nullptr);
    other->SetCellKind(GridCell::kFree);
    other->SetCellOccupant(nullptr);
    const Vector2 ownOld(unit->cellX, unit->cellY);
    const Vector2 taken(other->cellX, other->cellY);
    unit->cellX = taken.x;
    unit->cellY = taken.y;
    // The other unit never lands on a held cell or on the one the owner takes: it gets the owner's old one.
    pravix::Ref<GridCell> aimed;
    const bool open = GridBoard::Instance()->cells->TryGetValue(targetCell, aimed) && aimed != nullptr &&
                      aimed->kind == GridCell::kFree && !Vector2::Equal(targetCell, taken);
    const Vector2 landing = open ? targetCell : ownOld;
    other->cellX = landing.x;
    other->cellY = landing.y;
    Steps::Note(
        [&]
        { return Steps::NameOf(other) + " swapped to " + Steps::Number(landing.x) + "," + Steps::Number(landing.y); });
    unit->SetCellOccupant(unit);
    unit->SetCellKind(GridCell::kOccupied);
    other->SetCellOccupant(other);
    other->SetCellKind(GridCell::kOccupied);
    SnapToCell(unit);
    SnapToCell(other);
}
} // namespace Game
