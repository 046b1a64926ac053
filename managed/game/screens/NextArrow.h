#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The arrow that tells the player a line is complete and waits to go on.
class NextArrow : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(NextArrow, TessalyEngine::PravixBehaviour)
public:
    NextArrow() = default;

    // Activates the arrow and restarts its sprite animation, when it has one.
    void Show();
    void Hide();
};
} // namespace Game
