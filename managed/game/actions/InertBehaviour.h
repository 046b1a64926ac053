#pragma once
#include "managed/game/actions/TriggeredActionBase.h"

namespace Game
{
// A script component that does nothing.
class InertBehaviour : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(InertBehaviour, TessalyEngine::PravixBehaviour)
public:
    InertBehaviour() = default;

    PRAVIX_MESSAGE(void, Start) {}
    PRAVIX_MESSAGE(void, Update) {}
};
} // namespace Game
