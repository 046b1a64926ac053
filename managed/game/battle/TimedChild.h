#pragma once
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Game.TimedChild: what each child of a layout backdrop carries: how long the backdrop shows it, and two
// values of the child's own.
class TimedChild : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TimedChild, TessalyEngine::PravixBehaviour)
public:
    TimedChild() = default;

    PRAVIX_FIELD(firstValue, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(secondValue, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(showTime, pravix::kFieldPublic, float) = 0.0f;
};
} // namespace Game
