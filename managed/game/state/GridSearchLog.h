#pragma once
#include <vector>

#include "managed/game/state/GridBoard.h"

namespace Game
{
// Kept apart from GridBoard.h, which most scripts include and which would otherwise bring <vector> to all.
class GridBoard::SearchLog : public std::vector<GridBoard::SearchRecord>
{
};
} // namespace Game
