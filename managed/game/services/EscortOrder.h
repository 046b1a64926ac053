#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Tells a computer unit to escort the marked unit whose name holds the escorted text: toward the escorted
// unit's route until it is near it, then beside the unit itself. Prefab data; the computer logic sets
// following.
class EscortOrder : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(EscortOrder, TessalyEngine::PravixBehaviour)
public:
    EscortOrder() = default;

    PRAVIX_FIELD(following, pravix::kFieldPublic, bool) = false;
};
} // namespace Game
