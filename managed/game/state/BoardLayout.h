#pragma once
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"

namespace Game
{
class BoardObject;
class GridCell;
class SpawnPoint;

// The component on a board prefab: its cells by position (cell i at position i), the size its builder lays
// out, and the two parts of the prefab that the board removes with it. Main thread only.
class BoardLayout : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(BoardLayout, TessalyEngine::PravixBehaviour)
public:
    BoardLayout();

    static constexpr pravix::TextConstant<"Backdrop"> BackdropName{};
    static constexpr pravix::TextConstant<"Foreground"> ForegroundName{};

    // Finds the two parts among the children; either may be absent.
    PRAVIX_MESSAGE(void, Start);

    PRAVIX_FIELD(positions, pravix::kFieldPublic, pravix::Ref<pravix::List<TessalyEngine::Vector2>>);
    PRAVIX_FIELD(cells, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<GridCell>>>);
    PRAVIX_FIELD(backdrop, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(foreground, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    // Columns and rows the builder lays out.
    PRAVIX_FIELD(width, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(height, pravix::kFieldPublic, float) = 0;
    // Objects of the board that carry a sprite animation.
    PRAVIX_FIELD(propObjects, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<TessalyEngine::GameObject>>>);
    // Further grid points of the board, beside its cells' points; a scatter summon tests its draws against
    // both.
    PRAVIX_FIELD(specialPoints, pravix::kFieldPublic, pravix::Ref<pravix::List<TessalyEngine::Vector2>>);
    PRAVIX_FIELD(boardObjects, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<BoardObject>>>);
    // Where units come into the battle.
    PRAVIX_FIELD(spawnPoints, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<SpawnPoint>>>);
};
} // namespace Game
