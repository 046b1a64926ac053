#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Renderer.h"

namespace Game
{
// A diagnostic view of the input library: its object's colour shows which of the current device's face
// buttons is pressed, the device's most recent stick turns it, and a GUI list shows the devices the input
// library's registry knows.
class InputTestView : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(InputTestView, TessalyEngine::PravixBehaviour)
public:
    InputTestView() = default;

    // Degrees a second at a full stick.
    static constexpr float kTurnRate = 500.0f;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnGUI);

    PRAVIX_FIELD(viewRenderer, pravix::kFieldPrivate, pravix::Ref<TessalyEngine::Renderer>);
};
} // namespace Game
