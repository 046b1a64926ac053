#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Sets the battle up for the current entry from an event of its scene, on the scene's hub or one made for it.
class HubStarter : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(HubStarter, TessalyEngine::PravixBehaviour)
public:
    HubStarter() = default;

    PRAVIX_MESSAGE(void, Begin);
};
} // namespace Game
