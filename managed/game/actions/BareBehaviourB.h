#pragma once
#include "managed/engine/Behaviour.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class BareBehaviourB : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(BareBehaviourB, TessalyEngine::PravixBehaviour)
public:
    BareBehaviourB() = default;
};
} // namespace Game
