#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector2.h"

namespace Game
{
// A path on a battle map along its waypoint children, on which scripted units enter and leave the board.
// The walks rewrite modes; RefreshModes restores them from the waypoints. Main thread only.
class Route : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Route, TessalyEngine::PravixBehaviour)
public:
    Route();

    PRAVIX_MESSAGE(void, Awake);
    void RefreshModes();

    // The cell units take when an enter walk gets no destination; exit walks begin there.
    TessalyEngine::Vector2 start = TessalyEngine::Vector2(-1, -1);
    pravix::Ref<pravix::List<pravix::Ref<TessalyEngine::Transform>>> waypoints;
    pravix::Ref<pravix::List<int32_t>> modes;
    pravix::Ref<TessalyEngine::GameObject> assignedObject;
    bool enabledFlag = true;
    bool releaseFlag = false;
    // Units walking this route take no cell at its end.
    bool passThrough = false;
};
} // namespace Game
