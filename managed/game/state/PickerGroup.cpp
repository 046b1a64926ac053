#include "managed/game/state/PickerGroup.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(PickerGroup, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void PickerGroup::RebuildFocusList()
{
    if (focusList == nullptr)
        focusList = pravix::NewObject<pravix::List<pravix::Ref<PickTarget>>>();
    focusList->Clear();
    GetGameObject()->CollectComponentsInChildren<PickTarget>(true, focusList);
}
} // namespace Game
