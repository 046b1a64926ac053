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

    // The unit's resolver, on its own game object, cached.
    ActionResolver* GetInfo();
    int32_t GetGroup();
    void SetGroup(int32_t group);
    // Standing, and not a memberless unit: what the team tests count.
    static bool IsAlive(GridUnit* unit);
    // The board cell at (cellX, cellY) takes the kind; the occupant becomes the component's game object, or
    // none for none or a destroyed component.
    void SetCellKind(int32_t kind);
    void SetCellOccupant(TessalyEngine::Component* component);

    // The unit's content index: the key of its display name and of the content lists' flagged indices.
    int32_t contentIndex = 0;
    float cellX = 0;
    float cellY = 0;
    pravix::Ref<ActionResolver> info;
    // Used its action this turn.
    bool acted = false;
    bool moved = false;
    // The turn is used up: a second move, a move into the dash ring, or the end of the turn.
    bool done = false;
    bool turnStarted = false;
    // Another unit's counter against this one runs.
    bool countered = false;
    // This unit runs a counter.
    bool countering = false;
    // Takes commands now.
    bool commandable = false;
    // A click on an unmarked cell runs the selected action there.
    bool freeTarget = false;
    bool standby = false;
    int32_t selectedAction = 0;
    // The cells the unit may move to now.
    pravix::Ref<pravix::List<TessalyEngine::Vector2>> moveCells;
    // The cells the selected action may target now.
    pravix::Ref<pravix::List<TessalyEngine::Vector2>> targetCells;
    // The unit's actions in menu order; the first is its basic action.
    pravix::Ref<pravix::List<pravix::Ref<ActionScriptBase>>> actions;
    pravix::Ref<TeamMember> member;
    int32_t memberId = 0;
    int32_t attackValue = 0;
    int32_t attackValueB = 0;
    // The second of the member's rates.
    float rateA = 0;
    // Cells of diagonal distance the unit moves.
    int32_t moveRange = 3;
    // The move range of memberless units and of the other side.
    int32_t fixedMoveRange = 4;
    // Reactions to the unit's battle events still running.
    int32_t pendingReactions = 0;
    pravix::Ref<SpriteView> view;
    // Control is off or a command runs.
    bool busy = false;
};
} // namespace Game
