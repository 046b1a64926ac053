#include "managed/game/services/GameContentLists.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(GameContentLists, TessalyEngine::PravixBehaviour)
{
    c.Field("markedUnits", &Game::GameContentLists::markedUnits);
}

namespace Game
{
GameContentLists::GameContentLists() : markedUnits(pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>()) {}

GameContentLists* GameContentLists::Instance()
{
    if (!TessalyEngine::Object::IsAlive(instance))
    {
        TessalyEngine::GameObject* found = TessalyEngine::GameObject::Find(ObjectName());
        GameContentLists* lists = found != nullptr ? found->GetComponent<GameContentLists>() : nullptr;
        if (lists == nullptr)
            lists = pravix::NewObject<TessalyEngine::GameObject>(ObjectName())->AddComponent<GameContentLists>();
        instance = lists;
    }
    return instance;
}
} // namespace Game
