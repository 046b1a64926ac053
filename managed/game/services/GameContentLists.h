#pragma once
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class GridUnit;

// The battle scene's lists of units brought onto the board: the listed units spawned so far, which the
// hub's tests and goals treat specially. Made on an object of its own when the scene has none. Main thread
// only.
class GameContentLists : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(GameContentLists, TessalyEngine::PravixBehaviour)
public:
    GameContentLists();

    static pravix::String* ObjectName() { return pravix::Literal<"GameContentLists">(); }
    static GameContentLists* Instance();

    // In spawn order.
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> markedUnits;

private:
    static inline pravix::Ref<GameContentLists> instance;
};
} // namespace Game
