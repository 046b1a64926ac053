#pragma once
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"

namespace Game
{
// Game.TouchReporter: reads the touch device every frame and logs "Touch button pressed at frame N." in the
// frame its first face button goes down, and "Left stick (x, y) at frame N." whenever the left stick's
// value changes, so a scripted run shows what the on-screen controls fed the input library.
class TouchReporter : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TouchReporter, TessalyEngine::PravixBehaviour)
public:
    TouchReporter() = default;

    PRAVIX_MESSAGE(void, Update);

private:
    TessalyEngine::Vector2 m_LastStick;
};
} // namespace Game
