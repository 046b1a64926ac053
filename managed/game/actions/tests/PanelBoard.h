#pragma once
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"

namespace Game
{
// The board GridBoard::Instance gives, without cells yet. Its root is a toolkit panel, so the cells' markers
// draw under it where they stand.
inline GridBoard* MakePanelBoard()
{
    auto* board = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Board"))->AddComponent<GridBoard>();
    GridBoard::SetInstance(board);
    board->GetGameObject()->AddComponent<KitePanel>();
    board->cells = pravix::NewObject<GridBoard::CellTable>();
    return board;
}
} // namespace Game
