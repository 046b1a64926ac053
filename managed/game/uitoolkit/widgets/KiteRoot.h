#pragma once
#include <cstdint>

#include "managed/engine/PravixBehaviour.h"
#include "managed/game/core/GameGenericList.h"

namespace Game
{
// The top of an interface hierarchy. Enabled roots are listed, so a message can reach every interface.
class KiteRoot : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteRoot, TessalyEngine::PravixBehaviour)
public:
    KiteRoot() = default;

    // Sends the message, no receiver required, to every live root's object and everything below it.
    static void Broadcast(pravix::String* message);

    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, OnDisable);

    // Roots built for 3D get style 1, flat ones 0.
    int32_t scalingStyle = 0;

    static inline pravix::Ref<GameGenericList<pravix::Ref<KiteRoot>>> list;
};
} // namespace Game
