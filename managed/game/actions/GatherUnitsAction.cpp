#include "managed/game/actions/GatherUnitsAction.h"

#include <cstdint>
#include <optional>
#include <string>

#include "managed/engine/Debug.h"
#include "managed/engine/Time.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/EvasionModifier.h"
#include "managed/game/actions/StandardStrikeAction.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(GatherUnitsAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector2;

// A destroyed unit counts as arrived: nothing is left to wait for.
bool Arrived(GridUnit* unit, Vector2 cell)
{
    return !TessalyEngine::Object::IsAlive(unit) ||
           (Vector2::Equal(Vector2(unit->cellX, unit->cellY), cell) && unit->moveProgress >= 1.0f);
}
} // namespace

bool GatherUnitsAction::IsExcluded(GridUnit* unit)
{
    return unit->GetComponent<EvasionModifier>() != nullptr || unit->GetInfo()->health <= 0;
}

pravix::Routine GatherUnitsAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    Steps::NumberedVoice(StrikeNames::VoicePrefix(), 3, 0.4f, 1.0f, 0);
    Steps::Animation(this, StrikeNames::AttackAnimation(), false);
    co_yield Steps::SpokenReaction(this, 25);
    linkedUnits = GameStateHub::Instance()->CopyUnits();
    linkedUnits->RemoveAt(linkedUnits->IndexOf(unit));
    for (int32_t i = linkedUnits->Count() - 1; i >= 0; i--)
        if (IsExcluded((*linkedUnits)[i]))
            linkedUnits->RemoveAt(i);
    pravix::Ref<CellList> cells = pravix::NewObject<CellList>();
    GridBoard* board = GridBoard::Instance();
    for (int32_t i = 0; i < linkedUnits->Count(); i++)
    {
        const std::optional<Vector2> free = board->NearestFreeCell(Vector2(unit->cellX, unit->cellY));
        // A full board: the units left over stay where they are.
        if (!free.has_value())
        {
            while (linkedUnits->Count() > i)
                linkedUnits->RemoveAt(linkedUnits->Count() - 1);
            break;
        }
        // Held for the search, so that the next unit gets the next cell.
        board->cells->Get(*free)->SetKind(GridCell::kOccupied);
        cells->Add(*free);
    }
    for (int32_t i = 0; i < cells->Count(); i++)
        board->cells->Get((*cells)[i])->SetKind(GridCell::kFree);
    for (int32_t i = 0; i < linkedUnits->Count(); i++)
    {
        GridUnit* gathered = (*linkedUnits)[i];
        const Vector2 cell = (*cells)[i];
        Steps::Note(
            [&]
            {
                return "gather " + Steps::NameOf(gathered->GetGameObject()) + " to " + Steps::Number(cell.x) + "," +
                       Steps::Number(cell.y);
            });
        StartCoroutine(gathered->MakeStateRoutine(false, true).Get());
        StartCoroutine(gathered->MakeMoveToCellRoutine(cell.x, cell.y).Get());
    }
    float waited = 0;
    for (int32_t i = 0; i < linkedUnits->Count();)
    {
        if (Arrived((*linkedUnits)[i], (*cells)[i]))
        {
            i++;
            continue;
        }
        if (waited >= kArrivalLimitSeconds)
        {
            TessalyEngine::Debug::WriteError(
                pravix::String::Concat(LateArrivalText(), (*linkedUnits)[i]->GetGameObject()->GetName()));
            break;
        }
        waited += TessalyEngine::Time::GetDeltaTime();
        co_yield nullptr;
    }
    for (int32_t i = 0; i < linkedUnits->Count(); i++)
    {
        pravix::Ref<GridUnit> gathered = (*linkedUnits)[i];
        if (!TessalyEngine::Object::IsAlive(gathered) || !gathered->standby)
            continue;
        gathered->StartCoroutine(gathered->MakeStateRoutine(false, false).Get());
        gathered->StartCoroutine(gathered->MakeStateRoutine(true, false).Get());
    }
    co_yield Steps::WaitSeconds(1.0f);
    Steps::Animation(this, SpriteView::IdleName(), true);
}
} // namespace Game
