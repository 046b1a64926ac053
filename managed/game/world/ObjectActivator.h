#pragma once
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Game.ObjectActivator: activates its target object when it starts.
class ObjectActivator : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ObjectActivator, TessalyEngine::PravixBehaviour)
public:
    ObjectActivator() = default;

    PRAVIX_MESSAGE(void, Start);

    PRAVIX_FIELD(targetObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
};
} // namespace Game
