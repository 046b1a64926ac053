#pragma once

#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
// Gives each cell of the board that has none the marker widget a cell takes as it starts; a board's cells
// carry one in every scene.
inline void GiveCellsMarkers(GridBoard* board)
{
    board->cells->ForEach(
        [](const TessalyEngine::Vector2&, pravix::Ref<GridCell>& cell)
        {
            if (cell->GetComponent<KiteWidget>() == nullptr)
                cell->GetGameObject()->AddComponent<KiteSprite>();
        });
}
} // namespace Game
