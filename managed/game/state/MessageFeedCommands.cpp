#include "Platform/Pravix/Object.h"
#include "managed/engine/Vector2.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"

namespace Game
{
namespace
{
pravix::Ref<GridUnit> ActiveUnit()
{
    return GameStateHub::Instance()->GetActiveUnit();
}
} // namespace

void MessageFeed::OnEndTurnButton()
{
    pravix::Ref<GridUnit> unit = ActiveUnit();
    unit->StartCoroutine(unit->MakeEndTurnRoutine().Get());
}

void MessageFeed::OnStayButton()
{
    pravix::Ref<GridUnit> unit = ActiveUnit();
    StartCoroutine(unit->MakeCellCommandRoutine(TessalyEngine::Vector2(unit->cellX, unit->cellY)).Get());
}

void MessageFeed::OnUndoMoveButton()
{
    StartCoroutine(GameStateHub::Instance()->MakeUndoMoveRoutine().Get());
}

void MessageFeed::OnCancelButton()
{
    SetConfirmPanel(0);
    pravix::Ref<GridUnit> unit = ActiveUnit();
    StartCoroutine(unit->MakeValueRoutine(0).Get());
}
} // namespace Game
