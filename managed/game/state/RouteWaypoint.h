#pragma once
#include <cstdint>

#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// One waypoint of a route: how a unit moves on from it (0 to 5; other values move nothing).
class RouteWaypoint : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(RouteWaypoint, TessalyEngine::PravixBehaviour)
public:
    RouteWaypoint() = default;

    PRAVIX_FIELD(mode, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
