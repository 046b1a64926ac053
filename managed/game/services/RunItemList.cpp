#include "managed/game/services/RunItemList.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameItem.h"

GAME_CLASS(RunItemList, TessalyEngine::PravixBehaviour) {}

namespace Game
{
RunItemList::RunItemList() : items(pravix::NewObject<pravix::List<pravix::Ref<GameItem>>>()) {}

void RunItemList::Awake()
{
    s_Instance = this;
}

RunItemList* RunItemList::Instance()
{
    if (!TessalyEngine::Object::IsAlive(s_Instance))
        s_Instance = pravix::NewObject<TessalyEngine::GameObject>(ObjectName())->AddComponent<RunItemList>();
    return s_Instance;
}
} // namespace Game
