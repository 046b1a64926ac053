#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Marks a scene by being in it: a form-class switch that asks for it keeps its layout there.
class NoOpMarker : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(NoOpMarker, TessalyEngine::PravixBehaviour)
public:
    NoOpMarker() = default;
};
} // namespace Game
