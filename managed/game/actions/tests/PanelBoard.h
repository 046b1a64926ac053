#pragma once
#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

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

// A cell of the board's layout: its marker sprite, its collider and the kind it is authored with ('#' blocked,
// anything else free).
inline GridCell* LayPanelCell(GridBoard* board, float x, float y, char what)
{
    TessalyEngine::GameObject* cellObject = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Cell"));
    cellObject->AddComponent<KiteSprite>();
    cellObject->GetTransform()->SetParent(board->GetTransform());
    GridCell* cell = cellObject->AddComponent<GridCell>();
    cell->point = TessalyEngine::Vector2(x, y);
    cell->GetTransform()->SetPosition(TessalyEngine::Vector3(x, y, 0));
    board->cells->Add(cell->point, cell);
    cellObject->AddComponent<TessalyEngine::BoxCollider>();
    cell->kind = what == '#' ? GridCell::kBlocked : GridCell::kFree;
    return cell;
}

// A unit of the name entering a started cell, under the holder, drawn from the atlas, with 50 health of 50 and
// no move or target cells yet; its side and the rest are the caller's.
inline GridUnit* EnterPanelUnit(GridCell* cell, const std::string& name, TessalyEngine::GameObject* holder,
                                KiteAtlas* atlas)
{
    cell->SetKind(GridCell::kOccupied);
    auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str(name.c_str()));
    cell->occupant = object;
    object->GetTransform()->SetParent(holder->GetTransform());
    object->GetTransform()->SetPosition(cell->GetStandPoint());
    GridUnit* unit = object->AddComponent<GridUnit>();
    unit->cellX = cell->point.x;
    unit->cellY = cell->point.y;
    // As the unit wakes: its own transform is the body its movements animate.
    unit->body = object->GetTransform();
    unit->view = object->AddComponent<SpriteView>();
    unit->view->defaultAtlas = atlas;
    unit->view->Bind(nullptr);
    unit->moveCells = pravix::NewObject<pravix::List<TessalyEngine::Vector2>>();
    unit->targetCells = pravix::NewObject<pravix::List<TessalyEngine::Vector2>>();
    ActionResolver* resolver = object->AddComponent<ActionResolver>();
    resolver->maxHealth = 50;
    resolver->health = 50;
    return unit;
}
} // namespace Game
