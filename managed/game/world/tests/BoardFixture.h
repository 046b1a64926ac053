#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
// A shared board drawn as text, one line a row, the top line the highest row (y = lines - 1), column x the
// character's index: '.' free, '#' blocked, 'o' a fallen unit's cell (open), 'A' held by a unit of the
// mover's group 0, 'B' by a unit of group 1, 'x' held by a destroyed unit, ' ' no cell; 'S' and 'G' are free
// cells that mark the start and the goal. The mover is a unit of group 0.
class BoardFixture
{
public:
    BoardFixture()
    {
        board = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Board"))->AddComponent<GridBoard>();
        GridBoard::SetInstance(board);
        board->cells = pravix::NewObject<GridBoard::CellTable>();
        mover = MakeUnit("Mover", 0);
    }

    void Draw(const std::vector<std::string>& rows)
    {
        board->cells = pravix::NewObject<GridBoard::CellTable>();
        const int32_t height = static_cast<int32_t>(rows.size());
        for (int32_t line = 0; line < height; line++)
        {
            for (int32_t x = 0; x < static_cast<int32_t>(rows[line].size()); x++)
            {
                const TessalyEngine::Vector2 point(static_cast<float>(x), static_cast<float>(height - 1 - line));
                if (rows[line][x] == 'S')
                    start = point;
                if (rows[line][x] == 'G')
                    goal = point;
                AddCell(x, height - 1 - line, rows[line][x]);
            }
        }
    }

    GridCell* AddCell(int32_t x, int32_t y, char drawn)
    {
        if (drawn == ' ')
            return nullptr;
        GridCell* cell = NewCell(x, y);
        switch (drawn)
        {
        case '#':
            cell->kind = GridCell::kBlocked;
            break;
        case 'o':
            cell->kind = GridCell::kFallen;
            break;
        case 'A':
        case 'B':
        case 'x':
        {
            cell->kind = GridCell::kOccupied;
            GridUnit* unit = MakeUnit("Holder", drawn == 'B' ? 1 : 0);
            cell->occupant = unit->GetGameObject();
            if (drawn == 'x')
                TessalyEngine::Object::DestroyImmediate(unit->GetGameObject());
            break;
        }
        default:
            cell->kind = GridCell::kFree;
        }
        return cell;
    }

    GridCell* NewCell(int32_t x, int32_t y)
    {
        auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Cell"));
        // A cell shows itself through its marker sprite from its first frame on.
        object->AddComponent<KiteSprite>();
        GridCell* cell = object->AddComponent<GridCell>();
        cell->point = TessalyEngine::Vector2(static_cast<float>(x), static_cast<float>(y));
        board->cells->Add(cell->point, cell);
        return cell;
    }

    static GridUnit* MakeUnit(const char* name, int32_t group)
    {
        auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str(name));
        object->AddComponent<ActionResolver>()->group = group;
        return object->AddComponent<GridUnit>();
    }

    GridCell* Cell(float x, float y) { return board->cells->Get(TessalyEngine::Vector2(x, y)); }

    GameTestWorld world;
    pravix::Ref<GridBoard> board;
    pravix::Ref<GridUnit> mover;
    TessalyEngine::Vector2 start;
    TessalyEngine::Vector2 goal;
};
} // namespace Game
