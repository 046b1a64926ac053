#include "managed/game/state/GridUnit.h"

#include <algorithm>
#include <cmath>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(GridUnit, TessalyEngine::PravixBehaviour) {}

pravix::Class* pravix::ClassTraits<Game::GridUnit>::Get()
{
    return Game::GridUnit::StaticClass();
}

namespace Game
{
GridUnit::GridUnit()
    : moveCells(pravix::NewObject<pravix::List<TessalyEngine::Vector2>>()),
      targetCells(pravix::NewObject<pravix::List<TessalyEngine::Vector2>>()),
      targetMarkers(pravix::NewObject<pravix::List<pravix::Ref<KiteWidget>>>()),
      moveMarkers(pravix::NewObject<pravix::List<pravix::Ref<KiteWidget>>>()),
      effectFlags(pravix::NewObject<pravix::List<int32_t>>()), tagText(pravix::Literal<"unit">())
{
}

int32_t GridUnit::GetTurnsUntilReady(ActionScriptBase* action)
{
    if (!TessalyEngine::Object::IsAlive(member))
        return action->cooldown;
    const float rate = static_cast<float>(member->GetScaledStat());
    // At rate 0 a short charge gives infinity: the engine's ceiling would answer the most negative int.
    return std::max(0, TruncateToInt(std::ceil(static_cast<float>(action->GetScaledValue() - action->charge) / rate)));
}

void GridUnit::Awake()
{
    body = GetTransform();
}

int32_t GridUnit::GetSupportRadius()
{
    return TessalyEngine::Object::IsAlive(member) ? member->GetSupportRadius() : 2;
}

ActionScriptBase* GridUnit::GetSelectedAction()
{
    return (*actions)[selectedAction];
}

void GridUnit::SelectAction(int32_t index)
{
    // The cell command uses the selected action, so the menu's choice becomes it.
    selectedAction = index;
    ActionScriptBase* action = GetSelectedAction();
    action->OnSelected();
    ClearTargetMarkers();
    action->ShowTargets(index != 0, false);
}

ActionResolver* GridUnit::GetInfo()
{
    if (!TessalyEngine::Object::IsAlive(info))
        info = GetGameObject()->GetComponent<ActionResolver>();
    return info;
}

// A unit without a resolver raises as a managed null dereference does, not through a raw pointer.
int32_t GridUnit::GetGroup()
{
    return pravix::Ref<ActionResolver>(GetInfo())->group;
}

void GridUnit::SetGroup(int32_t group)
{
    pravix::Ref<ActionResolver>(GetInfo())->group = group;
}

bool GridUnit::IsAlive(GridUnit* unit)
{
    if (unit->memberId == kMemberlessId)
        return false;
    return unit->GetInfo()->health > 0;
}
} // namespace Game

namespace Game
{
void GridUnit::SetCellKind(int32_t kind)
{
    // A unit off any board (or off its cells) has no cell to change.
    if (GridCell* cell = GetCell())
        cell->SetKind(kind);
}

void GridUnit::SetCellOccupant(TessalyEngine::Component* component)
{
    GridCell* cell = GetCell();
    if (cell == nullptr)
        return;
    const bool alive = component != nullptr && TessalyEngine::Object::IsAlive(component);
    cell->occupant = alive ? component->GetGameObject() : nullptr;
}
} // namespace Game
