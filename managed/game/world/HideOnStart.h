#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Deactivates its object when it starts, if its prefab asks it to.
class HideOnStart : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(HideOnStart, TessalyEngine::PravixBehaviour)
public:
    HideOnStart() = default;

    PRAVIX_MESSAGE(void, Start);

    PRAVIX_FIELD(hide, pravix::kFieldPublic, bool) = false;
};
} // namespace Game
