#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/battle/HubCommandLookups.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/ActionPayload.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BoardObject.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

namespace Game
{
using TessalyEngine::Object;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

namespace
{
using UnitList = pravix::List<pravix::Ref<GridUnit>>;

// A cell of the board that no other member takes: free, or, for a place in the row, held by a member of the party,
// who walks off it.
bool CanFormUpOn(GridBoard* board, UnitList* party, Vector2 at, bool partyMayHold, const std::vector<Vector2>& taken)
{
    pravix::Ref<GridCell> cell;
    if (!board->cells->TryGetValue(at, cell))
        return false;
    for (const Vector2& other : taken)
        if (Vector2::Equal(other, at))
            return false;
    if (cell->kind == GridCell::kFree)
        return true;
    if (!partyMayHold || cell->kind != GridCell::kOccupied)
        return false;
    for (int32_t i = 0; i < party->Count(); i++)
        if ((*party)[i]->GetGameObject() == cell->occupant.Get())
            return true;
    return false;
}

// The cells the party forms up on: each member's place in the row or, where another side's unit holds that place,
// it is closed or it lies off the board, the nearest cell, ring by ring, that no member takes, so that no two units
// end on one cell.
std::vector<Vector2> FormUpCells(UnitList* party, const std::vector<Vector2>& row)
{
    GridBoard* board = GridBoard::Instance();
    std::vector<Vector2> cells(row.size());
    std::vector<Vector2> taken;
    std::vector<bool> placed(row.size(), false);
    for (size_t i = 0; i < row.size(); i++)
        if (CanFormUpOn(board, party, row[i], true, taken))
        {
            cells[i] = row[i];
            placed[i] = true;
            taken.push_back(row[i]);
        }
    const int32_t lastRing = board->cells->Count();
    for (size_t i = 0; i < row.size(); i++)
    {
        cells[i] = placed[i] ? cells[i] : row[i];
        const int32_t x0 = static_cast<int32_t>(row[i].x);
        const int32_t y0 = static_cast<int32_t>(row[i].y);
        for (int32_t r = 1; r <= lastRing && !placed[i]; r++)
            for (int32_t x = x0 - r; x <= x0 + r && !placed[i]; x++)
                for (int32_t y = y0 - r; y <= y0 + r && !placed[i]; y++)
                {
                    const Vector2 at(static_cast<float>(x), static_cast<float>(y));
                    if (std::max(std::abs(x - x0), std::abs(y - y0)) != r ||
                        !CanFormUpOn(board, party, at, false, taken))
                        continue;
                    cells[i] = at;
                    placed[i] = true;
                    taken.push_back(at);
                }
    }
    return cells;
}
} // namespace

int32_t GameStateHub::IndexOfUnit(GridUnit* unit)
{
    return units->IndexOf(unit);
}

bool GameStateHub::IsTransformingIndex(int32_t contentIndex)
{
    return contentIndex == 9 || contentIndex == 10 || contentIndex == 12 || contentIndex == 13 || contentIndex == 19;
}

pravix::Routine GameStateHub::MakeUnitAnimationRoutine(int32_t kind, int32_t index, pravix::String* name, bool loop,
                                                       int32_t framesPerSecond, pravix::String* nextName, float seconds)
{
    pravix::Ref<pravix::String> next = nextName;
    pravix::Ref<GridUnit> unit;
    if (kind == GridUnit::kMemberlessId && index >= 0)
        unit = HubCommandLookups::First(units, [&](GridUnit* u) { return u->contentIndex == index; });
    else if (kind == HubCommandLookups::kListedKind)
        unit = index < 0 ? HubCommandLookups::LastListed() : GameContentLists::Instance()->PickSpawnedByKind(index);
    else
        unit = HubCommandLookups::OfCharacter(units, kind);
    if (unit == nullptr)
    {
        HubCommandLookups::LogMissing(kind, index);
        co_return;
    }
    const bool follows = !pravix::String::IsNullOrEmpty(next.Get());
    SpriteView* view = unit->view;
    view->StartCoroutine(view->MakeEffectRoutine(name, loop, framesPerSecond, follows).Get());
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(static_cast<float>(view->animation->GetFrameCount()) *
                                                              kEffectFrameSeconds);
    if (follows && Object::IsAlive(unit))
        unit->view->StartCoroutine(unit->view->MakeEffectRoutine(next, true, 10, true).Get());
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(seconds);
}

pravix::Routine GameStateHub::MakeMoveUnitRoutine(int32_t kind, bool facingSign, bool snap, bool walk, int32_t index,
                                                  bool camera, float x, float y)
{
    pravix::Ref<GridUnit> unit;
    GameContentLists* lists = GameContentLists::Instance();
    if (kind == GridUnit::kMemberlessId && index == -1)
        unit = HubCommandLookups::First(units, [](GridUnit* u) { return u->memberId == GridUnit::kMemberlessId; });
    else if (kind == HubCommandLookups::kListedKind)
        unit = index == -1 ? HubCommandLookups::First(lists->markedUnits, [](GridUnit*) { return true; })
                           : HubCommandLookups::NamedIn(lists->markedUnits, (*lists->unitNames)[index]);
    else if (kind == GridUnit::kMemberlessId)
        unit = HubCommandLookups::SecondGroupUnit(units, (*lists->secondNames)[index]);
    else
        unit = HubCommandLookups::OfCharacter(units, kind);
    if (unit == nullptr)
    {
        HubCommandLookups::LogMissing(kind, index);
        co_return;
    }
    if (!snap && !walk)
        co_yield StartCoroutine(unit->MakeMoveToCellRoutine(x, y).Get());
    else
    {
        unit->SetCellKind(GridCell::kFree);
        unit->SetCellOccupant(nullptr);
        unit->view->StartCoroutine(unit->view->MakeEffectRoutine(MoveVanishAnimation(), true, 12, true).Get());
        // A snapped unit does not walk: it appears on its cell.
        if (!snap)
        {
            if (camera)
            {
                const int32_t followed = kind == HubCommandLookups::kListedKind
                                             ? HubCommandLookups::IndexOfFirstListed(units, lists->markedUnits)
                                             : IndexOfUnit(unit);
                HubCommandLookups::SetCamera(1, followed);
            }
            const Vector3 stand = GridBoard::Instance()->cells->Get(Vector2(x, y))->GetStandPoint();
            co_yield StartCoroutine(unit->MakeWalkRoutine(0, stand.x, stand.y, stand.z, 1.0f).Get());
            if (camera)
                HubCommandLookups::SetCamera(0, 0);
        }
        unit->cellX = x;
        unit->cellY = y;
        unit->SetCellKind(GridCell::kOccupied);
        unit->SetCellOccupant(unit);
        if (snap)
        {
            unit->GetTransform()->SetLocalPosition(unit->GetCellLocalPosition());
            unit->moveStart = unit->GetTransform()->GetPosition();
        }
        unit->view->StartCoroutine(unit->view->MakeEffectRoutine(RestoreAnimation(), false, 10, true).Get());
    }
    HubCommandLookups::Face(unit, facingSign);
}

pravix::Routine GameStateHub::MakeHitFractionRoutine(int32_t character, float fraction)
{
    pravix::Ref<GridUnit> unit = HubCommandLookups::OfCharacter(units, character);
    if (unit == nullptr)
        co_return;
    const Vector3 at = unit->GetTransform()->GetPosition();
    EffectSpawner::Instance()->SpawnSpriteEffect(HitEffectName(), unit->view->GetTopDepth() + 1,
                                                 unit->GetTransform()->GetParent(), false, 10, KitePivot::kCenter,
                                                 nullptr, at.x, at.y + 0.03f, 0, 0, true);
    ActionResolver* info = unit->GetInfo();
    auto* payload = pravix::NewObject<ActionPayload>(
        static_cast<int32_t>(static_cast<float>(info->maxHealth) * fraction), nullptr, false, nullptr);
    co_yield StartCoroutine(info->Run(payload, true, false, true).Get());
}

pravix::Routine GameStateHub::MakeHealFractionRoutine(int32_t character, float fraction)
{
    pravix::Ref<GridUnit> unit = HubCommandLookups::OfCharacter(units, character);
    if (unit == nullptr)
        co_return;
    ActionResolver* info = unit->GetInfo();
    auto* payload = pravix::NewObject<ActionPayload>(
        static_cast<int32_t>(-static_cast<float>(info->maxHealth) * fraction), nullptr, false, nullptr);
    co_yield StartCoroutine(info->Run(payload, true, false, true).Get());
}

pravix::Routine GameStateHub::MakeTransformPartyRoutine(bool flag)
{
    firstStage = flag;
    const int32_t count = partySize;
    for (int32_t i = 0; i < count && i < units->Count(); i++)
    {
        pravix::Ref<GridUnit> unit = (*units)[i];
        if (unit->memberId == GridUnit::kMemberlessId && !IsTransformingIndex(unit->contentIndex))
            continue;
        TessalyEngine::Coroutine* started = unit->view->StartCoroutine(unit->view->MakeTransformRoutine(flag).Get());
        if (i == count - 1)
            co_yield started;
    }
}

pravix::Routine GameStateHub::MakePartyToPointRoutine(pravix::String* pointName, bool mirror)
{
    pravix::Ref<pravix::String> name = pointName;
    BoardObject* point = HubCommandLookups::FindBoardPoint(name);
    if (point == nullptr)
    {
        TessalyEngine::Debug::WriteError(pravix::String::Concat(name, MissingPointText()));
        co_return;
    }
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> party = CopyUnits();
    if (party->Count() == 0)
        co_return;
    // The row runs one cell further right for each member; the leader's own place stays empty and it goes on to
    // the cell after the row's end.
    std::vector<Vector2> row;
    for (int32_t i = 0; i < party->Count(); i++)
        row.emplace_back(point->gridPosition.x - 2 + static_cast<float>(i == 0 ? party->Count() : i),
                         point->gridPosition.y);
    const std::vector<Vector2> cells = FormUpCells(party, row);
    // On any board of under a thousand cells the first of the party leads.
    pravix::Ref<GridUnit> leader = (*party)[0];
    for (int32_t i = 0; i < party->Count(); i++)
    {
        GridUnit* unit = (*party)[i];
        if (mirror)
        {
            const Vector3 scale = unit->body->GetLocalScale();
            unit->body->SetLocalScale(Vector3(-scale.x, 1, 1));
        }
        if (unit != leader.Get())
            unit->StartCoroutine(unit->MakeMoveToCellRoutine(cells[i].x, cells[i].y).Get());
    }
    HubCommandLookups::SetCamera(1, IndexOfUnit(leader));
    co_yield StartCoroutine(leader->MakeMoveToCellRoutine(cells[0].x, cells[0].y).Get());
    HubCommandLookups::SetCamera(0, 0);
    co_yield nullptr;
}

pravix::Routine GameStateHub::MakeReviveRoutine(GridUnit* revived)
{
    pravix::Ref<GridUnit> unit = revived;
    if (!Object::IsAlive(unit))
    {
        HubCommandLookups::LogMissing(-1, -1);
        co_return;
    }
    if (CameraController* camera = CameraController::Instance())
        co_yield StartCoroutine(camera->MakePanToCellRoutine(0, unit->cellX, unit->cellY).Get());
    unit->view->StartCoroutine(unit->view->MakeEffectRoutine(RestoreAnimation(), false, 10, true).Get());
    unit->GetInfo()->health = unit->GetInfo()->maxHealth;
    unit->SetCellKind(GridCell::kOccupied);
    unit->SetCellOccupant(unit);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kRevivePause);
}

pravix::Routine GameStateHub::MakeReviveListedRoutine(int32_t contentIndex)
{
    // A fallen raider of the kind is hidden off its cell and stays so: the first standing one recovers.
    GridUnit* unit =
        HubCommandLookups::First(GameContentLists::Instance()->markedUnits, [&](GridUnit* u)
                                 { return u->contentIndex == contentIndex && HubCommandLookups::IsStanding(u); });
    if (unit == nullptr)
    {
        HubCommandLookups::LogMissing(HubCommandLookups::kListedKind, contentIndex);
        co_return;
    }
    co_yield StartCoroutine(MakeReviveRoutine(unit).Get());
}

pravix::Routine GameStateHub::MakeReviveMemberRoutine(int32_t character)
{
    GridUnit* unit = HubCommandLookups::OfCharacter(units, character);
    if (unit == nullptr)
    {
        HubCommandLookups::LogMissing(character, -1);
        co_return;
    }
    co_yield StartCoroutine(MakeReviveRoutine(unit).Get());
}

pravix::Routine GameStateHub::MakeReviveKindRoutine(int32_t character, int32_t contentIndex)
{
    const int32_t memberId = HubCommandLookups::MemberIdOf(character);
    // A fallen member stands on its cell to be revived; a fallen memberless unit is hidden and passed over.
    GridUnit* unit = HubCommandLookups::First(
        units, [&](GridUnit* u)
        { return u->memberId == memberId && u->contentIndex == contentIndex && HubCommandLookups::IsStanding(u); });
    if (unit == nullptr)
    {
        HubCommandLookups::LogMissing(character, contentIndex);
        co_return;
    }
    co_yield StartCoroutine(MakeReviveRoutine(unit).Get());
}

pravix::Routine GameStateHub::MakeBlinkRemoveRoutine(int32_t nameIndex, bool effect)
{
    GameContentLists* lists = GameContentLists::Instance();
    pravix::Ref<GridUnit> unit = HubCommandLookups::StandingNamedIn(lists->markedUnits, (*lists->unitNames)[nameIndex]);
    if (unit == nullptr)
    {
        HubCommandLookups::LogMissing(HubCommandLookups::kListedKind, nameIndex);
        co_return;
    }
    co_yield unit->view->StartCoroutine(unit->view->MakeBlinkRoutine().Get());
    if (effect)
    {
        const int32_t variant = TessalyEngine::Mathf::ClampRange(
            TessalyEngine::Mathf::RoundToInteger(static_cast<float>(PlayerProfile::GetCurrentSlot()) * 0.5f), 0, 2);
        pravix::String* effectName = pravix::String::Concat(
            pravix::String::Concat(BlinkLeavePrefix(), pravix::Int32::ToString(variant)), BlinkLeaveSuffix());
        EffectSpawner::Instance()->SpawnAtTarget(effectName, EffectAnchor::kCentre, unit, false, 10, KitePivot::kBottom,
                                                 nullptr, 0);
        GameAudio::Instance()->Play(BlinkLeaveSound(), false, false, false, 0.6f, 1, 0);
    }
    if (GridCell* cell = GridBoard::Instance()->cells->Get(Vector2(unit->cellX, unit->cellY)))
        cell->SetHighlighted(false);
    LeaveBattle(unit);
    unit->SetCellKind(GridCell::kFree);
    unit->SetCellOccupant(nullptr);
    unit->GetGameObject()->SetActive(false);
    if (lists->markedUnits->Contains(unit))
        lists->markedUnits->RemoveAt(lists->markedUnits->IndexOf(unit));
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kRevivePause);
}

pravix::Routine GameStateHub::MakeBlockListedRoutine(int32_t contentIndex, bool hide)
{
    // A fallen one of the kind is passed over; the release takes the one held.
    GridUnit* unit = HubCommandLookups::First(GameContentLists::Instance()->markedUnits,
                                              [&](GridUnit* u) {
                                                  return u->contentIndex == contentIndex &&
                                                         HubCommandLookups::IsStanding(u) &&
                                                         u->GetInfo()->GetEnabled() == hide;
                                              });
    if (unit == nullptr)
    {
        HubCommandLookups::LogMissing(HubCommandLookups::kListedKind, contentIndex);
        co_return;
    }
    unit->SetCellKind(hide ? GridCell::kBlocked : GridCell::kOccupied);
    unit->GetInfo()->SetEnabled(!hide);
    co_return;
}
} // namespace Game
