#include "managed/game/actions/AreaLineActions.h"

#include <optional>
#include <string>

#include "managed/engine/Debug.h"
#include "managed/engine/Time.h"
#include "managed/engine/Vector3.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/EvasionModifier.h"
#include "managed/game/actions/LineCharges.h"
#include "managed/game/actions/StandardStrikeAction.h"
#include "managed/game/actions/StrikeNames.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(AreaSurgeAction, Game::ActionScriptBase) {}
GAME_CLASS(KnockbackSweepAction, Game::ActionScriptBase) {}
GAME_CLASS(SplashBlastAction, Game::ActionScriptBase) {}
GAME_CLASS(TramplingChargeAction, Game::ActionScriptBase) {}
GAME_CLASS(GatherUnitsAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using Steps = ActionSteps;
using TessalyEngine::Vector2;
using CellList = pravix::List<Vector2>;
using UnitList = pravix::List<pravix::Ref<GridUnit>>;

GridCell* CellAtKey(Vector2 key)
{
    pravix::Ref<GridCell> cell;
    return GridBoard::Instance()->cells->TryGetValue(key, cell) ? cell.Get() : nullptr;
}

// A destroyed unit counts as arrived: nothing is left to wait for.
bool Arrived(GridUnit* unit, Vector2 cell)
{
    return !TessalyEngine::Object::IsAlive(unit) ||
           (Vector2::Equal(Vector2(unit->cellX, unit->cellY), cell) && unit->moveProgress >= 1.0f);
}
} // namespace

pravix::Routine AreaSurgeAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, 26);
    Steps::NumberedVoice(StrikeNames::VoicePrefix(), 3, 0.6f, 1.0f, 0.15f);
    Steps::Animation(this, StrikeNames::AttackAnimation(), false);
    pravix::Ref<CellList> keys = pravix::Ref<GridUnit>(owner)->targetCells;
    for (int32_t i = 0; i < keys->Count(); i++)
        AttachTimedEffect<TimedEffectI>("TimedEffectI", false, Steps::OccupantAt((*keys)[i]),
                                        pravix::Ref<GridUnit>(owner)->GetGroup(), effectTurns)
            ->flatBonus = effectAmount;
    co_yield Steps::WaitSeconds(1.0f);
    Steps::Animation(this, SpriteView::IdleName(), true);
}

pravix::Routine KnockbackSweepAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, 67);
    Steps::Animation(this, StandardStrikeAction::StrikeName(), true);
    co_yield Steps::WaitForFrame(this, 11);
    Steps::Sound(SweepSound(), 0.6f, 1.0f, 0.58f);
    Steps::Sound(StrikeNames::SwishSound(), 0.6f, 1.0f, 0.73f);
    pravix::Ref<CellList> keys = pravix::Ref<GridUnit>(owner)->targetCells;
    for (int32_t i = 0; i < keys->Count(); i++)
    {
        pravix::Ref<ActionResolver> target = Steps::OccupantAt((*keys)[i]);
        Steps::HurtEffectAt(target);
        Steps::Strike(this, target, Steps::DamageRoll(this, damageFactor), owner);
        Steps::Knockback(this, target, knockbackCells);
    }
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine SplashBlastAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, 112);
    Steps::Turn(this);
    Steps::Animation(this, CastAnimation(), true);
    pravix::Ref<ActionResolver> target = Steps::LookUpTarget(this);
    pravix::Ref<pravix::List<pravix::Ref<ActionResolver>>> blasted =
        GameStateHub::Instance()->FindUnitsInSquare(kBlastedGroup, 1, targetCell.x, targetCell.y);
    blasted->Insert(0, target);
    Steps::PlacedEffect(BlastEffect(), target, 0.16f, target->GetUnitDepth() + 1);
    Steps::SetCameraMode(0);
    Steps::PanToCell(this, 0, targetCell);
    co_yield Steps::WaitForFrame(this, 20);
    for (int32_t i = 0; i < blasted->Count(); i++)
    {
        pravix::Ref<ActionResolver> unit = (*blasted)[i];
        Steps::HurtEffectAt(unit);
        co_yield Steps::Strike(this, unit, Steps::DamageRoll(this, damageFactor), this);
        co_yield Steps::WaitSeconds(0.3f);
    }
    co_yield Steps::WaitForEnd(this);
}

pravix::Routine TramplingChargeAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    Steps::Animation(this, WindUpAnimation(), false);
    Steps::NumberedVoice(StrikeNames::VoicePrefix(), 3, 0.4f, 1.0f, 0);
    co_yield Steps::WaitForEnd(this);
    Steps::LoopingAnimation(this, RunAnimation(), true);
    for (int32_t n = landingReach - 1; n >= 1; n--)
    {
        const Vector2 probe =
            LineScan::IntegerKey(Vector2::Add(targetCell, Vector2::MulScalar(landingOffset, static_cast<float>(n))));
        GridCell* cell = CellAtKey(probe);
        if (cell != nullptr && cell->kind == GridCell::kFree)
        {
            targetCell = probe;
            break;
        }
    }
    // The walk probes from the cell after the owner's up to the target cell, any group's units hit.
    const Vector2 start(unit->cellX, unit->cellY);
    const Vector2 direction = Vector2::Sub(targetCell, start).GetNormalised();
    Vector2 last = start;
    pravix::Ref<pravix::List<pravix::Ref<ActionResolver>>> trampled =
        pravix::NewObject<pravix::List<pravix::Ref<ActionResolver>>>();
    int32_t run = 0;
    // A step is one cell long, shorter than a cell's diagonal: two steps may round to the same cell, which is
    // passed once, or its unit would be hit twice.
    Vector2 previous = start;
    if (Vector2::NotEqual(start, targetCell))
        for (int32_t step = 1;; step++)
        {
            const Vector2 probe =
                LineScan::IntegerKey(Vector2::Add(start, Vector2::MulScalar(direction, static_cast<float>(step))));
            if (Vector2::Equal(probe, previous))
                continue;
            previous = probe;
            GridCell* cell = CellAtKey(probe);
            if (cell == nullptr || cell->kind == GridCell::kBlocked)
                break;
            if (cell->kind == GridCell::kOccupied)
            {
                trampled->Add(cell->GetOccupantInfo());
                run++;
            }
            else
            {
                last = probe;
                run = 0;
            }
            if (Vector2::Equal(probe, targetCell))
                break;
        }
    for (; run > 0; run--)
        trampled->RemoveAt(trampled->Count() - 1);
    Steps::Note([&] { return "walk to " + Steps::Number(last.x) + "," + Steps::Number(last.y); });
    const TessalyEngine::Vector3 stand = CellAtKey(last)->GetStandPoint();
    co_yield StartCoroutine(unit->MakeWalkRoutine(0, stand.x, stand.y, stand.z, kRunSpeed).Get());
    for (int32_t i = 0; i < trampled->Count(); i++)
    {
        pravix::Ref<ActionResolver> hit = (*trampled)[i];
        Steps::NumberedVoice(StrikeNames::HitVoicePrefix(), 4, 0.4f, 1.0f, 0);
        Steps::HurtEffectAt(hit);
        Steps::Strike(this, hit, Steps::DamageRoll(this, damageFactor), this);
        AttachTimedEffect<TimedEffectM>("TimedEffectM", true, hit, unit->GetGroup(), effectTurns);
        co_yield Steps::WaitSeconds(0.01f);
    }
    unit->SetCellOccupant(nullptr);
    unit->SetCellKind(GridCell::kFree);
    Steps::Animation(this, ClosingAnimation(), true);
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.5f);
    // Out of the unit list and the turn order first, so that nothing the battle keeps names a unit gone.
    GameStateHub::Instance()->LeaveBattle(unit);
    Steps::Note([] { return std::string("leaves the battle"); });
    TessalyEngine::Object::Destroy(unit->GetGameObject());
}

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
