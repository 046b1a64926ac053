#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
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

    // The action resolver's members of the unit.
    // Reactions of the unit still running: each raises it as it starts and lowers it on every way out.
    int32_t pendingReactions = 0;
    // The unit's type in the content tables.
    int32_t contentIndex = 0;
    // The unit's model, which turns to face its targets.
    pravix::Ref<TessalyEngine::Transform> body;

    // The timed effects' members of the unit.
    void SetGroup(int32_t group);
    // Each action's cooldown down by one for a memberless unit, else the amount added to each charge.
    void AdvanceActionCounters(int32_t amount);
    // Move range in cells.
    int32_t moveRange = 3;
    // The third of the member's rates: the counter chance.
    float rateB = 0;
    // The effect numbers 0 to 3 the unit carries.
    pravix::Ref<pravix::List<int32_t>> effectFlags;
    // The turn flags: the action used, the move used, the whole turn used.
    bool acted = false;
    bool moved = false;
    bool done = false;
    // The cells the selected action may target now.
    pravix::Ref<pravix::List<TessalyEngine::Vector2>> targetCells;

    // The least of the command routines a charmed unit acts through (GridUnitCommandRoutines.cpp).
    // Selects the action at the index.
    pravix::Routine MakeValueRoutine(int32_t index);
    // Hands control to the unit, or takes it away.
    pravix::Routine MakeFinishRoutine(bool control);
    // With control, runs the selected action on a target cell, using the unit's action and move; control
    // is back at the end.
    pravix::Routine MakeCellCommandRoutine(TessalyEngine::Vector2 cell);
    // Closes the unit's turn for the side it counts for now: its turn is used and control taken away.
    pravix::Routine MakeUnitRoutine();
    int32_t selectedAction = 0;
    // The unit takes commands now.
    bool commandable = false;
    // Control is off or a command is running.
    bool busy = false;
};
} // namespace Game
