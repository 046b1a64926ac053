#pragma once
#include "managed/game/actions/TriggeredActionBase.h"

namespace Game
{
// A script component that does nothing, for objects that only need one to be found.
class NoOpBehaviour : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(NoOpBehaviour, TessalyEngine::PravixBehaviour)
public:
    NoOpBehaviour() = default;

    PRAVIX_MESSAGE(void, Start) {}
    PRAVIX_MESSAGE(void, Update) {}
};
} // namespace Game
