#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/tests/DrawnUnits.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
// A battle in the test world: a shared hub and a board drawn as text, one line a row, the top line the
// highest row, column x the character's index: '.' free, '#' blocked, ' ' no cell; 'a'..'e' party units
// and 'A'..'E' units of group 1, placed on their cells and listed in the hub party first, in letter order.
class BattleFixture
{
public:
    BattleFixture()
    {
        hub = GameStateHub::Instance();
        board = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Board"))->AddComponent<GridBoard>();
        GridBoard::SetInstance(board);
        board->cells = pravix::NewObject<GridBoard::CellTable>();
    }

    void Draw(const std::vector<std::string>& rows)
    {
        const int32_t height = static_cast<int32_t>(rows.size());
        DrawnUnits placed;
        for (int32_t line = 0; line < height; line++)
        {
            for (int32_t x = 0; x < static_cast<int32_t>(rows[line].size()); x++)
            {
                const char drawn = rows[line][x];
                if (drawn == ' ')
                    continue;
                GridCell* cell = NewCell(x, height - 1 - line);
                if (drawn == '#')
                    cell->kind = GridCell::kBlocked;
                if ((drawn >= 'a' && drawn <= 'e') || (drawn >= 'A' && drawn <= 'E'))
                {
                    GridUnit* unit = MakeUnit(std::string(1, drawn).c_str(), DrawnUnits::GroupOf(drawn));
                    Place(unit, cell);
                    placed.Add(drawn, unit);
                }
            }
        }
        placed.ListIn(hub);
    }

    GridCell* NewCell(int32_t x, int32_t y)
    {
        auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Cell"));
        // A cell shows itself through its marker sprite from its first frame on.
        object->AddComponent<KiteSprite>();
        GridCell* cell = object->AddComponent<GridCell>();
        cell->point = TessalyEngine::Vector2(static_cast<float>(x), static_cast<float>(y));
        cell->kind = GridCell::kFree;
        board->cells->Add(cell->point, cell);
        return cell;
    }

    static GridUnit* MakeUnit(const char* name, int32_t group)
    {
        auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str(name));
        ActionResolver* info = object->AddComponent<ActionResolver>();
        info->group = group;
        info->maxHealth = 10;
        info->health = 10;
        return object->AddComponent<GridUnit>();
    }

    static void Place(GridUnit* unit, GridCell* cell) { DrawnUnits::Place(unit, cell); }

    // Takes the drawn units and cells away, for the next board a table of cases draws.
    void ClearDrawn()
    {
        hub->units->Clear();
        hub->partySize = 0;
        board->cells->Clear();
    }

    GridUnit* Unit(int32_t index) { return (*hub->units)[index]; }
    GridCell* Cell(float x, float y) { return board->cells->Get(TessalyEngine::Vector2(x, y)); }

    GameTestWorld world;
    pravix::Ref<GameStateHub> hub;
    pravix::Ref<GridBoard> board;
};
} // namespace Game
