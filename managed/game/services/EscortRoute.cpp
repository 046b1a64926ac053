#include "managed/game/services/EscortRoute.h"

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(EscortRoute, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using PointList = pravix::List<TessalyEngine::Vector2>;

EscortRoute::EscortRoute() : firstRoute(pravix::NewObject<PointList>()), secondRoute(pravix::NewObject<PointList>()) {}

PointList* EscortRoute::GetRoute()
{
    if (routeIndex != 0 && routeIndex != 1)
        pravix::ThrowIndexOutOfRange();
    return routeIndex == 0 ? firstRoute.Get() : secondRoute.Get();
}
} // namespace Game
