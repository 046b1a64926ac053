#pragma once
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// On a unit, the marked sweep pushes five cells instead of one.
class LongPushMarker : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LongPushMarker, TessalyEngine::PravixBehaviour)
public:
    LongPushMarker() = default;
};
} // namespace Game
