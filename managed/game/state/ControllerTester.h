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

    PRAVIX_FIELD(meshRenderer, pravix::kFieldPublic, pravix::Ref<TessalyEngine::MeshRenderer>);
    PRAVIX_FIELD(homeX, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(homeY, pravix::kFieldPublic, float) = 0.0f;
    // The wanted z position, -10 to 25.
    PRAVIX_FIELD(depth, pravix::kFieldPublic, float) = 0.0f;
};
} // namespace Game
