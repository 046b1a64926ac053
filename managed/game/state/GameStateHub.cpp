#include "managed/game/state/GameStateHub.h"

#include "Platform/Pravix/Enum.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Random.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ItemKind.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/CountdownMarker.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/RoundActor.h"

GAME_CLASS(GameStateHub, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::Object;
using TessalyEngine::Vector2;
using UnitList = pravix::List<pravix::Ref<GridUnit>>;

namespace
{
bool HubUnitStanding(GridUnit* unit)
{
    ActionResolver* info = unit->GetInfo();
    return info != nullptr && info->health > 0;
}

// The occupant of the table's cell at (x, y) when the cell is occupied, else none.
TessalyEngine::GameObject* HubOccupantAt(int32_t x, int32_t y)
{
    pravix::Ref<GridCell> cell;
    if (!GridBoard::Instance()->cells->TryGetValue(Vector2(static_cast<float>(x), static_cast<float>(y)), cell))
        return nullptr;
    if (cell->kind != GridCell::kOccupied || !Object::IsAlive(cell->occupant))
        return nullptr;
    return cell->occupant;
}

// Each resolver of the group on the occupied cells of the square of half-width radius around (x, y), the point
// aside, column by column, until visit returns false.
template <class Visit> void VisitUnitsInSquare(int32_t group, int32_t radius, float x, float y, Visit visit)
{
    const int32_t cx = static_cast<int32_t>(x);
    const int32_t cy = static_cast<int32_t>(y);
    for (int32_t column = cx - radius; column <= cx + radius; column++)
    {
        for (int32_t row = cy - radius; row <= cy + radius; row++)
        {
            if (static_cast<float>(column) == x && static_cast<float>(row) == y)
                continue;
            TessalyEngine::GameObject* occupant = HubOccupantAt(column, row);
            if (occupant == nullptr)
                continue;
            ActionResolver* info = occupant->GetComponent<ActionResolver>();
            if (info != nullptr && info->group == group && !visit(info))
                return;
        }
    }
}
} // namespace

GameStateHub::GameStateHub()
    : units(pravix::NewObject<UnitList>()),
      countdownMarkers(pravix::NewObject<pravix::List<pravix::Ref<CountdownMarker>>>()),
      spareUnits(pravix::NewObject<UnitList>()), roundActors(pravix::NewObject<pravix::List<pravix::Ref<RoundActor>>>())
{
}

GameStateHub* GameStateHub::Instance()
{
    if (!Object::IsAlive(instance))
    {
        instance = pravix::NewObject<TessalyEngine::GameObject>(ObjectName())->AddComponent<GameStateHub>();
        instance->madeOnDemand = true;
    }
    return instance;
}

GameStateHub* GameStateHub::Current()
{
    return Object::IsAlive(instance) ? instance.Get() : nullptr;
}

void GameStateHub::Awake()
{
    instance = this;
}

GridUnit* GameStateHub::GetActiveUnit()
{
    if (activeIndex < 0 || activeIndex >= units->Count())
        return nullptr;
    return (*units)[activeIndex];
}

UnitList* GameStateHub::CopyUnits()
{
    auto* party = pravix::NewObject<UnitList>();
    for (int32_t i = 0; i < partySize && i < units->Count(); i++)
        party->Add((*units)[i]);
    return party;
}

bool GameStateHub::IsEligible(int32_t index)
{
    if (index < 0 || index >= units->Count())
        return false;
    GridUnit* unit = (*units)[index];
    if (!Object::IsAlive(unit))
        return false;
    if ((unit->acted && unit->moved) || unit->done)
        return false;
    return unit->GetGameObject()->GetActiveInHierarchy() && HubUnitStanding(unit);
}

int32_t GameStateHub::NextEligibleIndex(int32_t start)
{
    int32_t i = start;
    for (int32_t tried = 0; tried <= partySize; tried++)
    {
        if (i >= partySize)
            i = 0;
        if (IsEligible(i))
            return i;
        i++;
    }
    return start;
}

int32_t GameStateHub::PreviousEligibleIndex(int32_t start)
{
    int32_t i = start;
    for (int32_t tried = 0; tried <= partySize; tried++)
    {
        if (i < 0)
            i = partySize - 1;
        if (IsEligible(i))
            return i;
        i--;
    }
    return start;
}

int32_t GameStateHub::SelectFirstEligible()
{
    for (int32_t i = 0; i < units->Count(); i++)
    {
        if (IsEligible(i) && (*units)[i]->GetInfo()->GetEnabled())
        {
            activeIndex = i;
            return i;
        }
    }
    return kNoneEligible;
}

int32_t GameStateHub::IndexOfMemberId(int32_t memberId)
{
    for (int32_t i = 0; i < partySize && i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        if (Object::IsAlive(unit) && unit->memberId == memberId)
            return i;
    }
    pravix::String* name = pravix::Enum::GetName(static_cast<UnitId>(memberId));
    TessalyEngine::Debug::WriteError(
        pravix::String::Concat(MissingMemberText(), name != nullptr ? name : pravix::Int32::ToString(memberId)), this);
    return -1;
}

UnitList* GameStateHub::ListActiveSideOneUnits()
{
    auto* found = pravix::NewObject<UnitList>();
    for (int32_t i = 0; i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        if (!Object::IsAlive(unit) || !unit->GetGameObject()->GetActiveInHierarchy())
            continue;
        ActionResolver* info = unit->GetInfo();
        if (info->group == 1 && info->GetEnabled())
            found->Add(unit);
    }
    return found;
}

GridUnit* GameStateHub::PickRandomSideOneUnit()
{
    UnitList* marked = GameContentLists::Instance()->markedUnits;
    UnitList* active = ListActiveSideOneUnits();
    auto* choices = pravix::NewObject<UnitList>();
    for (int32_t i = 0; i < active->Count(); i++)
        if (!marked->Contains((*active)[i]))
            choices->Add((*active)[i]);
    if (choices->Count() == 0)
        return nullptr;
    return (*choices)[TessalyEngine::Random::Range(0, choices->Count())];
}

UnitList* GameStateHub::FindSameSideAround(GridUnit* unit, int32_t radius)
{
    auto* found = pravix::NewObject<UnitList>();
    const int32_t cx = static_cast<int32_t>(unit->cellX);
    const int32_t cy = static_cast<int32_t>(unit->cellY);
    const int32_t group = unit->GetGroup();
    for (int32_t x = cx - radius; x <= cx + radius; x++)
    {
        for (int32_t y = cy - radius; y <= cy + radius; y++)
        {
            TessalyEngine::GameObject* occupant = HubOccupantAt(x, y);
            if (occupant == nullptr)
                continue;
            GridUnit* other = occupant->GetComponent<GridUnit>();
            if (other != nullptr && other != unit && other->GetGroup() == group)
                found->Add(other);
        }
    }
    return found;
}

pravix::List<pravix::Ref<ActionResolver>>* GameStateHub::FindUnitsInSquare(int32_t group, int32_t radius, float x,
                                                                           float y)
{
    auto* found = pravix::NewObject<pravix::List<pravix::Ref<ActionResolver>>>();
    VisitUnitsInSquare(group, radius, x, y,
                       [found](ActionResolver* info)
                       {
                           found->Add(info);
                           return true;
                       });
    return found;
}

bool GameStateHub::AnyUnitInSquare(int32_t group, int32_t radius, float x, float y)
{
    bool any = false;
    VisitUnitsInSquare(group, radius, x, y,
                       [&any](ActionResolver*)
                       {
                           any = true;
                           return false;
                       });
    return any;
}

GridUnit* GameStateHub::FindNearestPartyUnit(GridUnit* unit)
{
    const Vector2 from(unit->cellX, unit->cellY);
    float best = kNearestBound;
    GridUnit* nearest = nullptr;
    for (int32_t i = 0; i < partySize && i < units->Count(); i++)
    {
        GridUnit* candidate = (*units)[i];
        if (!Object::IsAlive(candidate))
            continue;
        const float distance = GridBoard::DiagonalDistance(Vector2(candidate->cellX, candidate->cellY), from);
        if (distance < best)
        {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

GridUnit* GameStateHub::FindListedUnit(GridUnit* unit)
{
    for (int32_t i = 0; i < units->Count(); i++)
        if ((*units)[i].Get() == unit)
            return unit;
    return nullptr;
}

void GameStateHub::HealParty()
{
    for (int32_t i = 0; i < partySize && i < units->Count(); i++)
    {
        ActionResolver* info = (*units)[i]->GetInfo();
        info->health = info->maxHealth;
    }
}
} // namespace Game
