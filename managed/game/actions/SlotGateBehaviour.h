#pragma once
#include <cstdint>

#include "managed/engine/Behaviour.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Shows a world object gated while the fifth save slot holds the gate's slot and has entries done: the
// overlay up, the object's collider off and the gated control in its children switched off; open otherwise.
class SlotGateBehaviour : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SlotGateBehaviour, TessalyEngine::PravixBehaviour)
public:
    SlotGateBehaviour() = default;

    static constexpr int32_t kGatedSlot = 5;
    static constexpr pravix::TextConstant<"Gate"> GateSlotName{};

    // The overlay hidden from the start; the gate evaluated each time the object is enabled.
    PRAVIX_MESSAGE(void, Awake) { Hide(); }
    PRAVIX_MESSAGE(void, OnEnable) { Refresh(); }

    void Hide();
    void Refresh();

    PRAVIX_FIELD(overlay, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    // The last refresh's verdict, for other scripts.
    static inline bool gateActive = false;
};
} // namespace Game
