#pragma once
#include <cstdint>
#include <optional>

#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector2.h"

namespace Game
{
class ActionResolver;
class BoardLayout;
class GridCell;
class GridPathNode;
class GridUnit;
class PickerGroup;

// The battle board: the cells of the board prefab now shown, keyed by their grid point (whole-number column
// and row), the path search over them, the nearest free and reachable cells, the cells showing a path
// marker, and the tap that clears the selection. One per battle scene, reached through Instance. Main thread
// only.
class GridBoard : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(GridBoard, TessalyEngine::PravixBehaviour)
public:
    using CellTable = pravix::Dictionary<TessalyEngine::Vector2, pravix::Ref<GridCell>>;
    // Stacks are lists whose last element is the top: a path's first step is its last element.
    using NodeStack = pravix::List<pravix::Ref<GridPathNode>>;
    using PointStack = pravix::List<TessalyEngine::Vector2>;
    using NodeList = pravix::List<pravix::Ref<GridPathNode>>;

    GridBoard();

    static constexpr pravix::TextConstant<"Board Root"> BoardRootName{};
    static constexpr pravix::TextConstant<"Boards/"> BoardPrefabPath{};
    static constexpr pravix::TextConstant<"No board prefab named "> MissingBoardText{};

    // The shared board, or none (a destroyed board is none).
    static GridBoard* Instance();
    static void SetInstance(GridBoard* board);

    // Straight steps cost 1 and diagonal ones 1.5: the cost of the cheapest eight-neighbour route on an open
    // board.
    static float DiagonalDistance(TessalyEngine::Vector2 a, TessalyEngine::Vector2 b);
    static int32_t ManhattanDistance(TessalyEngine::Vector2 a, TessalyEngine::Vector2 b);
    // Keeps the open list sorted by total cost; among equal totals the node inserted last comes first.
    static void InsertByCost(NodeList* openList, GridPathNode* node);

    // The A* path over the shared board's cells without the start: the first step on top, the goal at the
    // bottom; empty when there is none or the start is the goal. A cell held by a unit of the mover's group
    // passes; without a mover every held cell blocks.
    NodeStack* FindPath(GridUnit* mover, TessalyEngine::Vector2 start, TessalyEngine::Vector2 goal);
    NodeStack* FindPath(TessalyEngine::Vector2 start, TessalyEngine::Vector2 goal);
    // The positions of FindPath's nodes in the same order.
    PointStack* GetPathPoints(GridUnit* mover, TessalyEngine::Vector2 start, TessalyEngine::Vector2 goal);
    // True for the start itself; otherwise whether a path exists whose cost is at most the limit.
    bool IsReachableWithin(GridUnit* mover, TessalyEngine::Vector2 start, TessalyEngine::Vector2 goal, float limit);
    bool IsReachableWithin(TessalyEngine::Vector2 start, TessalyEngine::Vector2 goal, float limit);
    // One search that the path queries above ran; a start that is its own goal runs none.
    struct SearchRecord
    {
        GridUnit* mover;
        TessalyEngine::Vector2 start;
        TessalyEngine::Vector2 goal;
    };
    // A list of searches, oldest first: GridSearchLog.h defines it, for the few that keep one.
    class SearchLog;
    // Every search from now on is appended to the log, until it is none again: a measurement plays a
    // turn, then its searches alone. The log's movers are the caller's to keep alive.
    static void RecordSearches(SearchLog* log) { searchLog = log; }

    // The position itself when it is a free cell (any cell while allCellsFree), else the first free cell of
    // the rings around it; none when the board has no free cell.
    std::optional<TessalyEngine::Vector2> NearestFreeCell(TessalyEngine::Vector2 position);
    // The start when it is a free cell (any cell while allCellsFree), else within five rings the free cell
    // (or the goal) nearest the goal, among the unit's move cells when there is a unit; none when there is
    // no such cell.
    std::optional<TessalyEngine::Vector2> NearestReachableCell(GridUnit* unit, TessalyEngine::Vector2 start,
                                                               TessalyEngine::Vector2 goal);
    // Replaces the board by the prefab of the resolved name, under boardRoot, moves boardRoot so that the
    // layout's width x height cells stand centred on its parent's origin (kept where a layout has no size), and
    // rebuilds the cell table from its layout in list order (a repeated position raises). Unless keepUnits, the hub's
    // units leave their cells and are destroyed. The prefab is checked before anything changes: a missing one logs its
    // name and leaves the board as it was; one that is no game object raises the invalid-cast error.
    void LoadBoard(pravix::String* name, bool keepUnits);
    // Unselects the selected cell and removes every path marker.
    void ClearPathMarkers();
    // The board of a scene is the shared board from its first message on: the hub's Start, which may
    // run before this board's, loads the entry's board through it.
    PRAVIX_MESSAGE(void, Awake);
    // Finds the board root by its name.
    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    // A tap that ends or a mouse release, outside a drag of the view, on a deselecting object: the target
    // panel is cleared, the hover cell left and the path markers removed. On nothing, the cell under it is
    // picked as its collider would have been, unless a screen other than the battle's holds the pointer.
    // Also takes the shared board's place while it has none.
    void UpdatePicking();
    // The shown cell whose square, as the pick camera shows it, holds the screen point; none off the board.
    GridCell* CellAtScreenPoint(TessalyEngine::Vector3 point);
    // Every layer but the one that ignores rays.
    static constexpr int32_t kPickLayerMask = -5;

    // The resolver of what stands on the cell at the position (which must be a cell), or none.
    ActionResolver* GetOccupantAt(TessalyEngine::Vector2 position);

    PRAVIX_FIELD(loadedBoards, pravix::kFieldPublic,
                 pravix::Ref<pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<BoardLayout>>>);
    PRAVIX_FIELD(boardRoot, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    PRAVIX_FIELD(cells, pravix::kFieldPublic, pravix::Ref<CellTable>);
    PRAVIX_FIELD(currentLayout, pravix::kFieldPublic, pravix::Ref<BoardLayout>);
    // A scene object whose first two number fields are the grid point the battle routines pan the camera to.
    PRAVIX_FIELD(focusPoint, pravix::kFieldPublic, pravix::Ref<pravix::Object>);
    PRAVIX_FIELD(markColorA, pravix::kFieldPublic, TessalyEngine::Color);
    PRAVIX_FIELD(markColorB, pravix::kFieldPublic, TessalyEngine::Color);
    PRAVIX_FIELD(markColorC, pravix::kFieldPublic, TessalyEngine::Color);
    PRAVIX_FIELD(cellColor, pravix::kFieldPublic, TessalyEngine::Color);
    PRAVIX_FIELD(goalColor, pravix::kFieldPublic, TessalyEngine::Color);
    PRAVIX_FIELD(occupiedColor, pravix::kFieldPublic, TessalyEngine::Color);
    PRAVIX_FIELD(markColorD, pravix::kFieldPublic, TessalyEngine::Color);
    PRAVIX_FIELD(highlightColor, pravix::kFieldPublic, TessalyEngine::Color);
    PRAVIX_FIELD(cellSpacing, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(gridAngle, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(selectedCell, pravix::kFieldPublic, pravix::Ref<GridCell>);
    // Set, every cell counts as free where the nearest-cell searches start; cells hide their markers in play.
    PRAVIX_FIELD(allCellsFree, pravix::kFieldPublic, bool) = false;
    // Grid points whose cells show a path marker; the top is the last element.
    PRAVIX_FIELD(pathMarkers, pravix::kFieldPublic, pravix::Ref<PointStack>);
    PRAVIX_FIELD(pickCamera, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Camera>);

    // The scene's two markers that the director's marker speakers talk from; none where a scene has none.
    PRAVIX_FIELD(firstMarker, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(secondMarker, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    // The scene object the scene scripts switch on and off.
    PRAVIX_FIELD(switchableObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    // The board's pick target groups, by name for the scene scripts.
    PRAVIX_FIELD(pickers, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<PickerGroup>>>);

private:
    static inline pravix::Ref<GridBoard> instance;
    static inline SearchLog* searchLog = nullptr;
};
} // namespace Game
