#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Marks the scene objects that carry it; it has no behaviour.
class SceneMarker : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SceneMarker, TessalyEngine::PravixBehaviour)
public:
    SceneMarker() = default;
};
} // namespace Game
