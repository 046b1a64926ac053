#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Switches its own object off when the scene tells it to.
class SelfDeactivator : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SelfDeactivator, TessalyEngine::PravixBehaviour)
public:
    SelfDeactivator() = default;

    // Reached by name from the scene.
    PRAVIX_MESSAGE(void, Deactivate);
};
} // namespace Game
