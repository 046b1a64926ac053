#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/MeshRenderer.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// A test view of the current controller: the object turns with both sticks, moves in depth with the
// triggers, shows the pressed face or shoulder button by colour and rumbles with the triggers.
class ControllerTester : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ControllerTester, TessalyEngine::PravixBehaviour)
public:
    ControllerTester() = default;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);

    pravix::Ref<TessalyEngine::MeshRenderer> meshRenderer;
    float homeX = 0.0f;
    float homeY = 0.0f;
    // The wanted z position, -10 to 25.
    float depth = 0.0f;
};
} // namespace Game
