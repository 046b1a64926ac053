#include "managed/game/world/TurnOrderBar.h"

#include <algorithm>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(TurnOrderBar, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::Object;
using TessalyEngine::Vector3;

float TurnOrderBar::EntryY(int32_t index, int32_t count)
{
    const auto i = static_cast<float>(index);
    return count <= kCloseRows ? 40 - 19 * i : 45 - 15 * i;
}

void TurnOrderBar::Update()
{
    if (views == nullptr)
        views = pravix::NewObject<pravix::List<pravix::Ref<TurnOrderEntry>>>();
    GameStateHub* hub = GameStateHub::Instance();
    if (hub->units == nullptr)
        return;
    // The bar changes only when the party's count does, which is read without copying the party each frame.
    if (views->Count() == std::max(0, std::min(hub->partySize, hub->units->Count())))
        return;
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> units = hub->CopyUnits();
    const int32_t count = units->Count();
    for (int32_t i = 0; i < count; i++)
    {
        GridUnit* unit = (*units)[i];
        const Vector3 at(kEntryX, EntryY(i, count), 0);
        if (i < views->Count())
        {
            TurnOrderEntry* view = (*views)[i];
            if (Object::AreDifferent(view->unit, unit))
                view->Bind(unit);
            view->GetTransform()->SetLocalPosition(at);
            continue;
        }
        auto* object = pravix::Cast<TessalyEngine::GameObject>(Object::Instantiate(entryPrefab));
        object->GetTransform()->SetParent(GetTransform());
        object->GetTransform()->SetLocalPosition(at);
        object->GetTransform()->SetLocalScale(Vector3(1, 1, 1));
        TurnOrderEntry* view = object->GetComponent<TurnOrderEntry>();
        view->Bind(unit);
        view->turnMarker = turnMarker;
        views->Add(view);
    }
    for (int32_t i = count; i < views->Count(); i++)
    {
        TurnOrderEntry* view = (*views)[i];
        view->SetEnabled(false);
        Object::Destroy(view->GetGameObject());
    }
    while (views->Count() > count)
        views->RemoveAt(views->Count() - 1);
}
} // namespace Game
