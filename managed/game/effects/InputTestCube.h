#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Shows the input library's current device: the left stick turns the cube, the first two face buttons tint
// it red and green (both held: their mix).
class InputTestCube : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(InputTestCube, TessalyEngine::PravixBehaviour)
public:
    InputTestCube() = default;

    PRAVIX_MESSAGE(void, Update);

    // Degrees a second at a full stick.
    static constexpr float kTurnRate = 500.0f;
};
} // namespace Game
