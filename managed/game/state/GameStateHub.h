#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"

namespace Game
{
class ActionResolver;
class CountdownMarker;
class GridUnit;

// The state of one battle on the grid board, reached by the battle's scripts through Instance. One per
// battle scene, not kept across scene loads. Main thread only.
class GameStateHub : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(GameStateHub, TessalyEngine::PravixBehaviour)
public:
    GameStateHub();

    static pravix::String* ObjectName() { return pravix::Literal<"GameStateHub">(); }

    // The scene's hub; made on an object of its own when there is none.
    static GameStateHub* Instance();

    // The unit at activeIndex; none when the index is outside the list.
    GridUnit* GetActiveUnit();

    // Registers the hub as the scene's.
    PRAVIX_MESSAGE(void, Awake);

    // Every unit of the battle, the party's first.
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> units;
    int32_t activeIndex = 0;
    // The party's units lead the unit list.
    int32_t partySize = 0;
    // The stage of the current entry being played: the index into its per-stage lists.
    int32_t stageIndex = 0;
    // The board objects that still count down to acting.
    pravix::Ref<pravix::List<pravix::Ref<CountdownMarker>>> countdownMarkers;
    // While set the player cannot switch the active unit: the other side's phase.
    bool inputLocked = false;
    // What the action being prepared would deal.
    int32_t preparedAmount = 0;
    // The battle gauge's points.
    int32_t carriedValue = 0;
    // Until the battle start ends the intro, and while a cleared stage is shown.
    bool introRunning = true;

    // The action resolver's members of the hub.
    // The damage the party has taken, heals counting negative.
    int32_t sideZeroDamage = 0;
    // Board objects broken by hits.
    int32_t destroyedObjectCount = 0;

    // What the stage's goals read of the battle (the battle core builds these out).
    // A new list of the party's units.
    pravix::List<pravix::Ref<GridUnit>>* CopyUnits();
    // Every present, active unit of group 1 whose resolver is enabled.
    pravix::List<pravix::Ref<GridUnit>>* ListActiveSideOneUnits();
    // The campaign's first stage.
    bool firstStage = false;
    int32_t roundNumber = 1;
    int32_t actionCount = 0;
    int32_t counterA = 0;
    int32_t counterB = 0;
    bool eventFlag = false;
    // Opposing units fallen so far.
    int32_t defeatCount = 0;

    // The timed effects' board searches of the hub (GameStateHubBoardSearch.cpp).
    // The other units of the unit's group on occupied cells within radius cells of it, column by column.
    pravix::List<pravix::Ref<GridUnit>>* FindSameSideAround(GridUnit* unit, int32_t radius);
    // The resolvers of the group's occupants of occupied cells in the square of the half-width around the
    // point, the centre excluded.
    pravix::List<pravix::Ref<ActionResolver>>* FindUnitsInSquare(int32_t group, int32_t halfWidth,
                                                                 TessalyEngine::Vector2 point);

private:
    static inline pravix::Ref<GameStateHub> instance;
};
} // namespace Game
