#include "managed/game/state/GridBoard.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/BoardLayout.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/PickerGroup.h"

GAME_CLASS(GridBoard, TessalyEngine::PravixBehaviour) {}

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
