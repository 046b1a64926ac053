#include "managed/game/world/EntryGate.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/PickTarget.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

GAME_CLASS(EntryGate, TessalyEngine::PravixBehaviour) {}

namespace Game
{
EntryGate::EntryGate() : watched(pravix::NewObject<ComponentList>()) {}

void EntryGate::Start()
{
    for (int32_t i = 0; i < watched->Count(); i++)
    {
        if (PlayerProfile::IsEntryActive((*watched)[i]->GetGameObject()->GetName()))
        {
            GetComponent<KiteSprite>()->SetEnabled(true);
            return;
        }
        GetComponent<KiteSprite>()->SetEnabled(false);
        if (PickTarget* target = GetComponent<PickTarget>())
            target->SetEnabled(false);
    }
}
} // namespace Game
