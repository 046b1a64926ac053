#include "managed/game/state/GridUnit.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/actions/ActionResolver.h"
#include "managed/game/actions/ActionScriptBase.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/world/GridBoard.h"

GAME_CLASS(GridUnit, TessalyEngine::PravixBehaviour)
{
    c.Field("actions", &Game::GridUnit::actions);
    c.Field("member", &Game::GridUnit::member);
    c.Field("memberId", &Game::GridUnit::memberId);
    c.Field("attackValue", &Game::GridUnit::attackValue);
    c.Field("attackValueB", &Game::GridUnit::attackValueB);
    c.Field("rateA", &Game::GridUnit::rateA);
    c.Field("view", &Game::GridUnit::view);
    c.Field("cellX", &Game::GridUnit::cellX);
    c.Field("cellY", &Game::GridUnit::cellY);
    c.Field("moveCells", &Game::GridUnit::moveCells);
    c.Field("contentIndex", &Game::GridUnit::contentIndex);
    c.Field("moveRange", &Game::GridUnit::moveRange);
    c.Field("rateB", &Game::GridUnit::rateB);
    c.Field("effectFlags", &Game::GridUnit::effectFlags);
}

namespace Game
{
GridUnit::GridUnit()
    : moveCells(pravix::NewObject<pravix::List<TessalyEngine::Vector2>>()),
      effectFlags(pravix::NewObject<pravix::List<int32_t>>()),
      targetCells(pravix::NewObject<pravix::List<TessalyEngine::Vector2>>())
{
}

ActionResolver* GridUnit::GetInfo()
{
    return GetGameObject()->GetComponent<ActionResolver>();
}

int32_t GridUnit::GetGroup()
{
    return GetInfo()->group;
}
} // namespace Game

namespace Game
{
void GridUnit::SetCellKind(int32_t kind)
{
    GridBoard::Instance()->cells->Get(TessalyEngine::Vector2(cellX, cellY))->SetKind(kind);
}

void GridUnit::SetCellOccupant(TessalyEngine::Component* component)
{
    GridCell* cell = GridBoard::Instance()->cells->Get(TessalyEngine::Vector2(cellX, cellY));
    cell->occupant = TessalyEngine::Object::IsAlive(component) ? component->GetGameObject() : nullptr;
}
} // namespace Game

namespace Game
{
void GridUnit::SetGroup(int32_t group)
{
    GetInfo()->group = group;
}

void GridUnit::AdvanceActionCounters(int32_t amount)
{
    for (int32_t i = 0; i < actions->Count(); i++)
    {
        ActionScriptBase* action = (*actions)[i];
        if (memberId != kMemberlessId)
            action->charge += amount;
        else if (action->cooldown > 0)
            action->cooldown -= 1;
    }
}
} // namespace Game
