#include "managed/game/world/GridBoard.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/actions/ActionResolver.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/world/BoardLayout.h"
#include "managed/game/world/PickerGroup.h"

GAME_CLASS(GridBoard, TessalyEngine::PravixBehaviour)
{
    c.Field("loadedBoards", &Game::GridBoard::loadedBoards);
    c.Field("boardRoot", &Game::GridBoard::boardRoot);
    c.Field("cells", &Game::GridBoard::cells);
    c.Field("currentLayout", &Game::GridBoard::currentLayout);
    c.Field("focusPoint", &Game::GridBoard::focusPoint);
    c.Field("markColorA", &Game::GridBoard::markColorA);
    c.Field("markColorB", &Game::GridBoard::markColorB);
    c.Field("markColorC", &Game::GridBoard::markColorC);
    c.Field("cellColor", &Game::GridBoard::cellColor);
    c.Field("goalColor", &Game::GridBoard::goalColor);
    c.Field("occupiedColor", &Game::GridBoard::occupiedColor);
    c.Field("markColorD", &Game::GridBoard::markColorD);
    c.Field("highlightColor", &Game::GridBoard::highlightColor);
    c.Field("cellSpacing", &Game::GridBoard::cellSpacing);
    c.Field("gridAngle", &Game::GridBoard::gridAngle);
    c.Field("selectedCell", &Game::GridBoard::selectedCell);
    c.Field("allCellsFree", &Game::GridBoard::allCellsFree);
    c.Field("pathMarkers", &Game::GridBoard::pathMarkers);
    c.Field("pickCamera", &Game::GridBoard::pickCamera);
    c.Field("firstMarker", &Game::GridBoard::firstMarker);
    c.Field("secondMarker", &Game::GridBoard::secondMarker);
    c.Field("switchableObject", &Game::GridBoard::switchableObject);
    c.Field("pickers", &Game::GridBoard::pickers);
}

namespace Game
{
GridBoard::GridBoard()
    : loadedBoards(pravix::NewObject<pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<BoardLayout>>>()),
      pathMarkers(pravix::NewObject<PointStack>())
{
}

GridBoard* GridBoard::Instance()
{
    return TessalyEngine::Object::IsAlive(instance) ? instance.Get() : nullptr;
}

void GridBoard::SetInstance(GridBoard* board)
{
    instance = board;
}

ActionResolver* GridBoard::GetOccupantAt(TessalyEngine::Vector2 position)
{
    return cells->Get(position)->GetOccupantInfo();
}
} // namespace Game
