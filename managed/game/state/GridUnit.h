#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"

namespace Game
{
class ActionResolver;
class ActionScriptBase;
class SpriteView;
class TeamMember;

// One unit on the battle board: its actions, its roster member (party units), its attack values and its
// view. Main thread only.
class GridUnit : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(GridUnit, TessalyEngine::PravixBehaviour)
public:
    GridUnit();

    // A party-side unit of this id has no roster member: no member statistics, cooldowns in place of charge.
    static constexpr int32_t kMemberlessId = 15;

    // The unit's resolver, on its own game object.
    ActionResolver* GetInfo();
    int32_t GetGroup();
    // The board cell at (cellX, cellY) takes the kind; the occupant becomes the component's game object, or
    // none for none or a destroyed component.
    void SetCellKind(int32_t kind);
    void SetCellOccupant(TessalyEngine::Component* component);

    // The unit's actions in menu order; the first is its basic action.
    pravix::Ref<pravix::List<pravix::Ref<ActionScriptBase>>> actions;
    pravix::Ref<TeamMember> member;
    int32_t memberId = 0;
    int32_t attackValue = 0;
    int32_t attackValueB = 0;
    // The second of the member's rates.
    float rateA = 0;
    pravix::Ref<SpriteView> view;
    // The unit's cell: the key of the board's cell table.
    float cellX = 0;
    float cellY = 0;
    // The cells the unit may move to now.
    pravix::Ref<pravix::List<TessalyEngine::Vector2>> moveCells;

    // What the stage's goals read of a unit (the battle core builds the unit out).
    // The unit's content index: the key of its display name and of the goals' unit types.
    int32_t contentIndex = 0;
};
} // namespace Game
