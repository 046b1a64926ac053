#pragma once

#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// A script a scene holds without any work to do: it answers start and every frame with nothing.
class EmptySceneBehaviour : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(EmptySceneBehaviour, TessalyEngine::PravixBehaviour)
public:
    EmptySceneBehaviour() = default;

    PRAVIX_MESSAGE(void, Start) {}
    PRAVIX_MESSAGE(void, Update) {}
};
} // namespace Game
