#pragma once
#include "managed/engine/Behaviour.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Behaviours with nothing of their own, for objects that only need one to be found.
class DormantBehaviour : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(DormantBehaviour, TessalyEngine::PravixBehaviour)
public:
    DormantBehaviour() = default;

    PRAVIX_MESSAGE(void, Start) {}
    PRAVIX_MESSAGE(void, Update) {}
};
} // namespace Game
