#include "managed/game/effects/PersistentStub.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(PersistentStub, TessalyEngine::PravixBehaviour) {}

namespace Game
{
PersistentStub* PersistentStub::Instance()
{
    if (!TessalyEngine::Object::IsAlive(instance))
        instance = pravix::NewObject<TessalyEngine::GameObject>(ObjectName())->AddComponent<PersistentStub>();
    return instance;
}

void PersistentStub::Awake()
{
    if (TessalyEngine::Object::IsAlive(instance))
    {
        TessalyEngine::Object::Destroy(this);
        return;
    }
    instance = this;
    TessalyEngine::Object::DontDestroyOnLoad(GetGameObject());
}
} // namespace Game
