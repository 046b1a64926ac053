#include "managed/game/actions/SlotGateBehaviour.h"

#include "managed/engine/Collider.h"
#include "managed/game/actions/SlotGatedControl.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StageProgress.h"

GAME_CLASS(SlotGateBehaviour, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void SlotGateBehaviour::Hide()
{
    if (TessalyEngine::Object::IsAlive(overlay))
        overlay->SetActive(false);
}

void SlotGateBehaviour::Refresh()
{
    gateActive = PlayerProfile::GetCurrentSlot() == kGatedSlot &&
                 StageProgress::GetName(kGatedSlot)->Equals(GateSlotName()) && PlayerProfile::GetEntryCountStatic() > 0;
    const bool open = !gateActive;
    if (TessalyEngine::Object::IsAlive(overlay) && overlay->GetActiveSelf() == open)
        overlay->SetActive(gateActive);
    if (TessalyEngine::Collider* collider = GetComponent<TessalyEngine::Collider>())
        collider->SetEnabled(open);
    SlotGatedControl* control = GetComponentInChildren<SlotGatedControl>();
    if (control == nullptr)
        return;
    // Only a first behaviour in the other state is switched, and the second follows it.
    pravix::Ref<TessalyEngine::Behaviour> primary = control->primary;
    if (!TessalyEngine::Object::IsAlive(primary) || primary->GetEnabled() == open)
        return;
    primary->SetEnabled(open);
    if (TessalyEngine::Object::IsAlive(control->secondary))
        control->secondary->SetEnabled(open);
}
} // namespace Game
