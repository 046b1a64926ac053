#include <cstdint>
#include <optional>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Random.h"
#include "managed/engine/Resources.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/EventReactionTable.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SpriteView.h"

namespace Game
{
using TessalyEngine::Object;
using TessalyEngine::Vector2;
using UnitList = pravix::List<pravix::Ref<GridUnit>>;
using CellList = pravix::List<Vector2>;

namespace
{
// Thrown back by the rally: a movable opponent, or a memberless unit that is not a guest.
bool IsThrownBack(GridUnit* unit)
{
    return (!unit->GetInfo()->immovable && unit->GetGroup() == 1) ||
           (unit->memberId == GridUnit::kMemberlessId &&
            !unit->GetGameObject()->GetName()->Contains(GameStateHub::GuestText()));
}

// One frame after every unit stands on its cell; a unit still away after the bound is named and let go.
pravix::Routine RallyArrivals(UnitList* movers, CellList* targets)
{
    pravix::Ref<UnitList> units = movers;
    pravix::Ref<CellList> cells = targets;
    for (int32_t frames = 0;; frames++)
    {
        int32_t away = -1;
        for (int32_t i = 0; i < units->Count() && away < 0; i++)
        {
            GridUnit* unit = (*units)[i];
            if (Object::IsAlive(unit) && Vector2::NotEqual(Vector2(unit->cellX, unit->cellY), (*cells)[i]))
                away = i;
        }
        if (away < 0)
            break;
        if (frames >= GameStateHub::kRallyWaitFrames)
        {
            TessalyEngine::Debug::WriteError(
                pravix::String::Concat(GameStateHub::RallyWaitText(), (*units)[away]->GetGameObject()->GetName()));
            break;
        }
        co_yield nullptr;
    }
    co_yield nullptr;
}
// The units beside the centre that a rally throws back, each with the free cell nearest its throw; the row
// and column at +2 are not looked at.
void CollectThrownBack(GridBoard* board, Vector2 centre, UnitList* pushed, CellList* targets)
{
    for (int32_t dx = -2; dx <= 1; dx++)
        for (int32_t dy = -2; dy <= 1; dy++)
        {
            if (dx == 0 && dy == 0)
                continue;
            const Vector2 at(centre.x + static_cast<float>(dx), centre.y + static_cast<float>(dy));
            pravix::Ref<GridCell> cell;
            if (!board->cells->TryGetValue(at, cell))
                continue;
            GridUnit* occupant = cell->GetOccupantUnit();
            if (!Object::IsAlive(occupant) || !IsThrownBack(occupant))
                continue;
            const std::optional<Vector2> target =
                board->NearestFreeCell(Vector2(centre.x + static_cast<float>(dx) * GameStateHub::kThrowFactor,
                                               centre.y + static_cast<float>(dy) * GameStateHub::kThrowFactor));
            // With no free cell left the unit stays where it stands.
            if (!target.has_value())
                continue;
            pushed->Add(occupant);
            targets->Add(*target);
        }
}

// The party whole again: full health, its actions charged as they start, each showing the restore.
void RestoreParty(UnitList* team)
{
    for (int32_t i = 0; i < team->Count(); i++)
    {
        GridUnit* unit = (*team)[i];
        unit->GetInfo()->health = unit->GetInfo()->maxHealth;
        for (int32_t a = 0; unit->actions != nullptr && a < unit->actions->Count(); a++)
        {
            ActionScriptBase* action = (*unit->actions)[a];
            action->charge = action->startsUncharged ? 0 : action->GetScaledValue();
        }
        unit->view->StartCoroutine(
            unit->view->MakeEffectRoutine(GameStateHub::RestoreAnimation(), false, 10, true).Get());
    }
}

// The cells the party gathers on around the centre, one a unit in its order: each is held while the next is
// chosen, then all are free again for the walks.
void ChooseRallyCells(GridBoard* board, Vector2 centre, UnitList* team, CellList* targets)
{
    for (int32_t i = 0; i < team->Count(); i++)
        (*team)[i]->SetCellKind(GridCell::kFree);
    static const Vector2 offsets[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    for (int32_t i = 0; i < team->Count(); i++)
    {
        GridUnit* unit = (*team)[i];
        // The fifth and later search from the cell above again, which is taken by then.
        const Vector2 offset = offsets[i < 4 ? i : 0];
        const std::optional<Vector2> target = board->NearestFreeCell(Vector2(centre.x + offset.x, centre.y + offset.y));
        const Vector2 chosen = target.value_or(Vector2(unit->cellX, unit->cellY));
        board->cells->Get(chosen)->SetKind(GridCell::kOccupied);
        targets->Add(chosen);
    }
    for (int32_t i = 0; i < targets->Count(); i++)
        board->cells->Get((*targets)[i])->SetKind(GridCell::kFree);
}
} // namespace

pravix::Routine GameStateHub::MakeRestRoutine()
{
    pravix::Ref<GridUnit> active = GetActiveUnit();
    GridBoard* board = GridBoard::Instance();
    const Vector2 centre(active->cellX, active->cellY);
    board->pickCamera = nullptr;

    pravix::Ref<UnitList> pushed = pravix::NewObject<UnitList>();
    pravix::Ref<CellList> targets = pravix::NewObject<CellList>();
    CollectThrownBack(board, centre, pushed, targets);
    for (int32_t i = 0; i < pushed->Count(); i++)
        (*pushed)[i]->StartCoroutine((*pushed)[i]->MakeMoveToCellRoutine((*targets)[i].x, (*targets)[i].y).Get());
    if (pushed->Count() > 0)
        co_yield StartCoroutine(RallyArrivals(pushed, targets).Get());

    targets->Clear();
    pravix::Ref<UnitList> team = ListPartyUnits();
    RestoreParty(team);

    if (team->Contains(active))
        team->RemoveAt(team->IndexOf(active));
    ChooseRallyCells(board, centre, team, targets);
    for (int32_t i = 0; i < team->Count(); i++)
        (*team)[i]->StartCoroutine((*team)[i]->MakeMoveToCellRoutine((*targets)[i].x, (*targets)[i].y).Get());
    if (team->Count() > 0)
        co_yield StartCoroutine(RallyArrivals(team, targets).Get());

    const float reaction = EventReactionTable::Trigger(kRallyEvent, active->GetTransform());
    if (reaction > 0)
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(reaction);
    team->Add(active);
    if (!rallyVoice)
        co_return;

    // The first save slot's first rally shows its scene instead of the horn and the voice.
    if (PlayerProfile::GetCurrentSlot() == 1 && PlayerProfile::GetEntryCountStatic() == 0)
    {
        pravix::Ref<TessalyEngine::GameObject> scene =
            pravix::As<TessalyEngine::GameObject>(TessalyEngine::Resources::Load(FirstRallyScenePath()));
        // Without its scene the rally still ends transformed with the HUD back.
        if (scene.Get() == nullptr)
            TessalyEngine::Debug::WriteError(pravix::String::Concat(NoFirstRallySceneText(), FirstRallyScenePath()),
                                             this);
        else
            co_yield StartCoroutine(MakeOverlayRoutine(scene).Get());
    }
    else
    {
        GameAudio* audio = GameAudio::Instance();
        audio->Play(RallySound(), false, true, false, 0.7f, 1, 0);
        audio->Play(
            pravix::String::Concat(RallyVoicePrefix(), pravix::Int32::ToString(TessalyEngine::Random::Range(1, 4))),
            false, false, false, 0.5f, 1, 1.4f);
    }
    for (int32_t i = 0; i < team->Count(); i++)
    {
        GridUnit* unit = (*team)[i];
        TessalyEngine::Coroutine* transform = unit->view->StartCoroutine(unit->view->MakeTransformRoutine(true).Get());
        if (i == team->Count() - 1)
            co_yield transform;
    }
    if (MessageFeed* feed = MessageFeed::Instance())
    {
        feed->SetHudShown(true, true, 0.5f);
        feed->SetActionBarShown(true);
    }
}
} // namespace Game
