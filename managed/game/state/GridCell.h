#pragma once
#include <cstdint>

#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"

namespace Game
{
class ActionResolver;
class GridUnit;

// One cell of the battle board: its grid point (the key of the board's cell table), its kind and what
// stands on it. Main thread only.
class GridCell : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(GridCell, TessalyEngine::PravixBehaviour)
public:
    enum Kind : int32_t
    {
        kBlocked = 0,
        kFree = 1,
        kOccupied = 2,
        // A fallen unit's cell: open to the path search like a free one.
        kFallen = 3,
    };

    GridCell() = default;

    // System.ArgumentOutOfRangeException for a kind outside 0-3, raised after the value is stored.
    void SetKind(int32_t newKind);
    // The occupant's resolver, or none when the cell holds nothing.
    ActionResolver* GetOccupantInfo();
    GridUnit* GetOccupantUnit();

    TessalyEngine::Vector2 point;
    int32_t kind = kFree;
    pravix::Ref<TessalyEngine::GameObject> occupant;
    // The path-marker sprite shown on the cell now, or none.
    pravix::Ref<TessalyEngine::GameObject> pathMarker;
};
} // namespace Game
