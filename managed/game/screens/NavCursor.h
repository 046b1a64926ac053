#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/input/HelmStick.h"
#include "managed/game/screens/NavNode.h"

namespace Game
{
// Glides to its parent selector's current node at 10 world units a second of scaled time.
class NavCursor : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(NavCursor, TessalyEngine::PravixBehaviour)
public:
    NavCursor() = default;

    PRAVIX_MESSAGE(void, Update);
};
} // namespace Game
