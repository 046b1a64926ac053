#pragma once
#include "managed/engine/Behaviour.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class BareBehaviourA : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(BareBehaviourA, TessalyEngine::PravixBehaviour)
public:
    BareBehaviourA() = default;
};
} // namespace Game
