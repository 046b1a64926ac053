#pragma once
#include "Platform/Pravix/Coroutine.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"

namespace Game
{
class GridUnit;

// An object of a board prefab that stands on a grid position and is known by its object's name: a way in
// or out of the board, or a prop with a stat record. Main thread only.
class BoardObject : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(BoardObject, TessalyEngine::PravixBehaviour)
public:
    BoardObject() = default;
    // What the object does to a unit that arrives on its cell: one that carries a Route walks the unit off
    // the board along it; a plain object does nothing.
    virtual pravix::Routine MakeEnterRoutine(GridUnit* unit);

    PRAVIX_FIELD(gridPosition, pravix::kFieldPublic, TessalyEngine::Vector2);
    // The part that plays the object's sprite animation, or none.
    PRAVIX_FIELD(animatedPart, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
};
} // namespace Game
