#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/PravixBehaviour.h"

namespace TessalyEngine
{
class GameObject;
}

namespace Game
{
// Turns on the object it holds when asked, as a button's or an animation's callback.
class GameObjectActivator : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(GameObjectActivator, TessalyEngine::PravixBehaviour)
public:
    GameObjectActivator() = default;

    PRAVIX_MESSAGE(void, Activate);

    PRAVIX_FIELD(target, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
};
} // namespace Game
