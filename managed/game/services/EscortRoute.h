#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"

namespace Game
{
// The two routes an escorted unit may take across the board, as board cells, and the one it takes.
// Prefab data.
class EscortRoute : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(EscortRoute, TessalyEngine::PravixBehaviour)
public:
    EscortRoute();

    // The first route for index 0, the second for 1; any other index is an index failure.
    pravix::List<TessalyEngine::Vector2>* GetRoute();

    PRAVIX_FIELD(routeIndex, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(firstRoute, pravix::kFieldPublic, pravix::Ref<pravix::List<TessalyEngine::Vector2>>);
    PRAVIX_FIELD(secondRoute, pravix::kFieldPublic, pravix::Ref<pravix::List<TessalyEngine::Vector2>>);
};
} // namespace Game
