#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The main camera's drift: 1 at rest; the options menu eases it to 0 in the title scene.
class CameraDrift : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(CameraDrift, TessalyEngine::PravixBehaviour)
public:
    CameraDrift() = default;

    PRAVIX_FIELD(value, pravix::kFieldPublic, float) = 1.0f;
};
} // namespace Game
