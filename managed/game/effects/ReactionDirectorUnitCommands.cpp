#include <cstdint>
#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Random.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/battle/HubCommandLookups.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/PickerGroup.h"
#include "managed/game/state/SpriteView.h"

namespace Game
{
namespace reactiondirectorunitcommandsdetail
{
using TessalyEngine::Vector2;
using EntryList = pravix::List<pravix::Ref<PlacementRecord>>;
using IntList = ScriptLine::IntList;

pravix::Object* EntryPause(float min, float max)
{
    return pravix::NewObject<TessalyEngine::WaitForSeconds>(TessalyEngine::Random::Range(min, max));
}

int32_t EntryCount(EntryList* entries)
{
    return entries == nullptr ? 0 : entries->Count();
}

int32_t EntryCount(IntList* values)
{
    return values == nullptr ? 0 : values->Count();
}

PlacementRecord* FirstMoveEntry(ScriptLine* line)
{
    if (EntryCount(line->moveEntries) == 0)
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("no move entry")));
    return (*line->moveEntries)[0];
}

bool HoldsValue(IntList* values, int32_t value)
{
    for (int32_t i = 0; i < EntryCount(values); i++)
        if ((*values)[i] == value)
            return true;
    return false;
}

// A unit still on the board: a stage's end hides the opposing side's units, which stay in the hub's list.
bool IsPresent(GridUnit* unit)
{
    return TessalyEngine::Object::IsAlive(unit) && unit->GetGameObject()->GetActiveInHierarchy();
}

// Every present unit but the memberless ones shows its marked look.
bool AllButMemberlessMarked(GameStateHub* hub)
{
    for (int32_t i = 0; i < hub->units->Count(); i++)
    {
        GridUnit* unit = (*hub->units)[i];
        if (IsPresent(unit) && unit->memberId != GridUnit::kMemberlessId &&
            (unit->view == nullptr || !unit->view->altLook))
            return false;
    }
    return true;
}
// The board's first pick target group named after the line's unit takes the arrived units' targets in.
void RebuildPickerGroup(pravix::String* name)
{
    GridBoard* board = GridBoard::Instance();
    if (board == nullptr || board->pickers == nullptr)
        return;
    for (int32_t i = 0; i < board->pickers->Count(); i++)
    {
        PickerGroup* group = (*board->pickers)[i];
        if (TessalyEngine::Object::IsAlive(group) && group->GetGameObject()->GetName()->Equals(name))
        {
            group->RebuildFocusList();
            return;
        }
    }
}

// A brought-in or animated entry's routine, made and not yet started.
pravix::Routine MakeEntryRoutine(GameStateHub* hub, ScriptLine* line, DirectorStep step, PlacementRecord* e)
{
    if (step == DirectorStep::BringInUnits)
        return hub->MakeSecondGroupSpawnRoutine(line->targetName, e->value, Vector2(e->x, e->y), e->a, e->b, e->c,
                                                e->d);
    return hub->MakeUnitAnimationRoutine(e->value, -1, line->targetName, false, ReactionDirector::kUnitEffectRate,
                                         pravix::String::Empty(), 0);
}

// The routine of the line's i-th value: a member's or a kind pair's revival, or a hit of the line's fraction.
pravix::Routine MakeValueRoutine(GameStateHub* hub, ScriptLine* line, DirectorStep step, IntList* values, int32_t i)
{
    const int32_t value = (*values)[i];
    if (step == DirectorStep::ReviveMembers)
        return hub->MakeReviveMemberRoutine(value);
    if (step == DirectorStep::ReviveKindPairs)
        return hub->MakeReviveKindRoutine(value, (*line->valuesA)[i]);
    return hub->MakeHitFractionRoutine(value, line->actionValue);
}

// The unit-name indices of the marked units that are still there.
IntList* MarkedUnitIndices()
{
    GameContentLists* lists = GameContentLists::Instance();
    IntList* indices = pravix::NewObject<IntList>();
    for (int32_t i = 0; lists->markedUnits != nullptr && i < lists->markedUnits->Count(); i++)
    {
        GridUnit* unit = (*lists->markedUnits)[i];
        if (TessalyEngine::Object::IsAlive(unit) && lists->unitNames != nullptr)
            indices->Add(lists->unitNames->IndexOf(unit->GetGameObject()->GetName()));
    }
    return indices;
}

// A present unit of one of the kinds that does not show its other look yet; a hidden one could not play it.
bool TakesAltLook(GridUnit* unit, IntList* kinds)
{
    return IsPresent(unit) && unit->view != nullptr && !unit->view->altLook &&
           HoldsValue(kinds, CameraController::CharacterFromMemberId(unit->memberId));
}

// The party's units of the line's kinds fall where they stand.
void FellUnitsOfKinds(GameStateHub* hub, ScriptLine* line)
{
    pravix::Ref<IntList> kinds = line->valuesB;
    for (int32_t i = 0; line->effectUnitsOfKinds && i < EntryCount(kinds); i++)
    {
        const int32_t index = hub->IndexOfMemberId(CameraController::MemberIdFromCharacter((*kinds)[i]));
        if (index < 0)
            continue;
        GridUnit* unit = (*hub->units)[index];
        unit->GetInfo()->health = 0;
        unit->view->StartCoroutine(
            unit->view->MakeEffectRoutine(ReactionDirector::FallenEffect(), true, 12, false).Get());
    }
}

// Every entry starts in turn, the last one waited for, each followed by a short pause.
pravix::Routine PlayEntries(ScriptLine* line, DirectorStep step)
{
    pravix::Ref<ScriptLine> held = line;
    pravix::Ref<GameStateHub> hub = GameStateHub::Instance();
    pravix::Ref<EntryList> entries = held->moveEntries;
    const int32_t count = EntryCount(entries);
    for (int32_t i = 0; i < count; i++)
    {
        pravix::Routine routine = MakeEntryRoutine(hub, held, step, (*entries)[i]);
        if (i == count - 1)
            co_yield routine;
        else
            hub->StartCoroutine(routine.Get());
        co_yield step == DirectorStep::BringInUnits ? EntryPause(0.3f, 0.4f) : EntryPause(0.2f, 0.4f);
    }
    RebuildPickerGroup(held->targetName);
}

// The entries' units move together, the last one waited for.
pravix::Routine MoveEntries(ScriptLine* line)
{
    pravix::Ref<ScriptLine> held = line;
    pravix::Ref<GameStateHub> hub = GameStateHub::Instance();
    pravix::Ref<EntryList> entries = held->moveEntries;
    const int32_t count = EntryCount(entries);
    for (int32_t i = 0; i < count; i++)
    {
        PlacementRecord* e = (*entries)[i];
        pravix::Routine routine =
            hub->MakeMoveUnitRoutine(e->value, e->a, held->listFlagged, e->c, e->value3, true, e->x, e->y);
        if (i == count - 1)
            co_yield routine;
        else
            hub->StartCoroutine(routine.Get());
    }
}

// The listed or marked units leave one after another.
pravix::Routine RemoveUnits(ScriptLine* line, DirectorStep step)
{
    pravix::Ref<ScriptLine> held = line;
    pravix::Ref<GameStateHub> hub = GameStateHub::Instance();
    if (step == DirectorStep::RemoveMarkedUnits)
    {
        // The indices are taken first: each removal changes the unit list.
        pravix::Ref<IntList> indices = MarkedUnitIndices();
        for (int32_t i = 0; i < indices->Count(); i++)
            co_yield hub->MakeRemoveListedRoutine((*indices)[i]);
        co_return;
    }
    pravix::Ref<IntList> values = held->valuesA;
    for (int32_t i = 0; i < EntryCount(values); i++)
        co_yield step == DirectorStep::SendListedThroughPoint ? hub->MakeListedLeaveRoutine(held->targetName)
                                                              : hub->MakeRemoveListedRoutine((*values)[i]);
}

// The units of the line's kinds take their other look one after another (without kinds, the whole party
// at once), or the party takes its first look back.
pravix::Routine TransformUnits(ScriptLine* line, DirectorStep step)
{
    pravix::Ref<ScriptLine> held = line;
    pravix::Ref<GameStateHub> hub = GameStateHub::Instance();
    if (step == DirectorStep::RevertParty)
    {
        if (hub->firstStage)
            co_yield hub->MakeTransformPartyRoutine(false);
        co_return;
    }
    pravix::Ref<IntList> kinds = held->valuesB;
    if (EntryCount(kinds) == 0)
    {
        if (!hub->firstStage)
            co_yield hub->MakeTransformPartyRoutine(true);
        co_return;
    }
    for (int32_t i = 0; i < hub->units->Count(); i++)
    {
        pravix::Ref<GridUnit> unit = (*hub->units)[i];
        if (!TakesAltLook(unit, kinds))
            continue;
        co_yield unit->view->StartCoroutine(unit->view->MakeTransformRoutine(true).Get());
    }
    hub->firstStage = AllButMemberlessMarked(hub);
}

// The line's values' revivals or hits start together, the last one waited for.
pravix::Routine PlayValueRoutines(ScriptLine* line, DirectorStep step)
{
    pravix::Ref<ScriptLine> held = line;
    pravix::Ref<GameStateHub> hub = GameStateHub::Instance();
    pravix::Ref<IntList> values = held->valuesB;
    const int32_t count = EntryCount(values);
    for (int32_t i = 0; i < count; i++)
    {
        pravix::Routine routine = MakeValueRoutine(hub, held, step, values, i);
        if (i == count - 1)
            co_yield routine;
        else
            hub->StartCoroutine(routine.Get());
    }
}
} // namespace reactiondirectorunitcommandsdetail
using namespace reactiondirectorunitcommandsdetail;

pravix::Routine ReactionDirector::RunUnitStep(ScriptLine* line, DirectorStep step)
{
    switch (step)
    {
    case DirectorStep::BringInUnits:
    case DirectorStep::AnimateEachUnit:
        return PlayEntries(line, step);
    case DirectorStep::MoveUnits:
        return MoveEntries(line);
    case DirectorStep::SendListedThroughPoint:
    case DirectorStep::RemoveListedUnits:
    case DirectorStep::RemoveMarkedUnits:
        return RemoveUnits(line, step);
    case DirectorStep::TransformUnitsOfKinds:
    case DirectorStep::RevertParty:
        return TransformUnits(line, step);
    case DirectorStep::ReviveMembers:
    case DirectorStep::ReviveKindPairs:
    case DirectorStep::HitFractionEach:
        return PlayValueRoutines(line, step);
    default:
        return RunSingleUnitStep(line, step);
    }
}

pravix::Routine ReactionDirector::RunSingleUnitStep(ScriptLine* line, DirectorStep step)
{
    pravix::Ref<ScriptLine> held = line;
    pravix::Ref<GameStateHub> hub = GameStateHub::Instance();
    switch (step)
    {
    case DirectorStep::PlayDuo:
        co_yield PlayDuo();
        break;
    case DirectorStep::ToggleObjectClearFlagRevive:
        co_yield hub->MakeReviveListedRoutine(held->unitValue);
        break;
    case DirectorStep::BlinkOutWithEffect:
    case DirectorStep::BlinkOutQuietly:
        co_yield hub->MakeBlinkRemoveRoutine(held->unitValue, step == DirectorStep::BlinkOutWithEffect);
        break;
    case DirectorStep::FreezeListedUnit:
    case DirectorStep::ReleaseListedUnit:
        co_yield GameStateHub::MakeBlockListedRoutine(held->unitValue, step == DirectorStep::FreezeListedUnit);
        break;
    case DirectorStep::FellKindsAndGiveItems:
    {
        FellUnitsOfKinds(hub, held);
        if (held->giveStartItems)
            GiveStartItems();
        break;
    }
    case DirectorStep::PartyToPoint:
        co_yield hub->MakePartyToPointRoutine(held->targetName, true);
        break;
    case DirectorStep::BringInFirstMember:
    {
        PlacementRecord* e = FirstMoveEntry(held);
        co_yield hub->MakeMemberSpawnRoutine(held->targetName, e->value2, Vector2(e->x, e->y), e->a, e->b, e->c, e->d);
        break;
    }
    case DirectorStep::AnimateFirstListed:
        co_yield hub->MakeUnitAnimationRoutine(HubCommandLookups::kListedKind, FirstMoveEntry(held)->value2,
                                               held->targetName, false, kUnitEffectRate, pravix::String::Empty(), 0);
        break;
    case DirectorStep::ExchangeToSpecial:
    case DirectorStep::ExchangeToOrdinary:
        co_yield ExchangeUnit(step == DirectorStep::ExchangeToSpecial);
        break;
    case DirectorStep::ChangeBoard:
        if (!held->changeMapSuppressed)
            co_yield hub->MakeBoardChangeRoutine(held->mapName, held->changeMapFlag);
        break;
    default:
        break;
    }
}

pravix::Routine ReactionDirector::PlayDuo()
{
    GameStateHub* hub = GameStateHub::Instance();
    pravix::Ref<GridUnit> first = HubCommandLookups::First(
        hub->units, [](GridUnit* unit) { return unit->GetGameObject()->GetName()->Equals(DuoFirstName()); });
    pravix::Ref<GridUnit> second = HubCommandLookups::First(
        hub->units, [](GridUnit* unit) { return unit->GetGameObject()->GetName()->Equals(DuoSecondName()); });
    if (first == nullptr || second == nullptr)
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("no pair of units to play")));
    second->view->StartCoroutine(second->view->MakeEffectRoutine(DuoCall(), false, 10, false).Get());
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(1.5f);
    first->view->StartCoroutine(first->view->MakeEffectRoutine(DuoAnswer(), false, 10, true).Get());
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(7.0f);
    hub->StartCoroutine(hub->MakeBlinkRemoveRoutine(kDuoLeaverIndex, false).Get());
    if (TessalyEngine::Object::IsAlive(second))
        second->view->StartCoroutine(second->view->MakeEffectRoutine(DuoFarewell(), false, 10, true).Get());
}

void ReactionDirector::GiveStartItems()
{
    PlayerProfile* profile = PlayerProfile::Instance();
    pravix::List<pravix::Ref<TeamMember>>* roster = profile->roster;
    for (int32_t m = 0; m < 5 && m < roster->Count(); m++)
        for (const char* name : m == 0 ? kLeaderStartItems : kMemberStartItems)
        {
            GameItem* item = profile->AddItems(pravix::Str(name), 1);
            if (item == nullptr)
                pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(
                    pravix::Str((std::string("no item named ") + name).c_str())));
            if (GameItem* replaced = (*roster)[m]->Equip(GameItem::AsDerived(item)))
                profile->RemoveItem(replaced);
        }
}

void ReactionDirector::VanishSideOne()
{
    GameStateHub* hub = GameStateHub::Instance();
    GameContentLists* lists = GameContentLists::Instance();
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> sideOne = hub->ListActiveSideOneUnits();
    for (int32_t i = 0; i < sideOne->Count(); i++)
    {
        pravix::Ref<GridUnit> unit = (*sideOne)[i];
        if (lists->markedUnits != nullptr && lists->markedUnits->Contains(unit))
            continue;
        unit->view->FadeOut(0.5f);
        const TessalyEngine::Vector3 at = unit->GetTransform()->GetPosition();
        const std::string name = VanishEffectPrefix()->ToUTF8() + std::to_string(TessalyEngine::Random::Range(0, 2));
        EffectSpawner::Instance()->SpawnFrameSequence(pravix::Str(name.c_str()), 6, unit->view->GetTopDepth() + 1,
                                                      unit->GetTransform()->GetParent(), false, 10, KitePivot::kBottom,
                                                      at.x, at.y + 0.04f, at.z, 0);
        if (GridCell* cell = unit->GetCell())
        {
            cell->occupant = nullptr;
            cell->SetKind(GridCell::kFree);
            cell->SetHighlighted(false);
        }
        unit->GetGameObject()->SetActive(false);
    }
}
} // namespace Game
