#pragma once

#include "managed/engine/Behaviour.h"
#include <cstdint>

#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// A control the slot gate switches off and on: its two behaviours go together, the second after the first.
class SlotGatedControl : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SlotGatedControl, TessalyEngine::PravixBehaviour)
public:
    SlotGatedControl() = default;

    PRAVIX_FIELD(primary, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Behaviour>);
    PRAVIX_FIELD(secondary, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Behaviour>);
};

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

// Behaviours with nothing of their own, for objects that only need one to be found.
class DormantBehaviour : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(DormantBehaviour, TessalyEngine::PravixBehaviour)
public:
    DormantBehaviour() = default;

    PRAVIX_MESSAGE(void, Start) {}
    PRAVIX_MESSAGE(void, Update) {}
};

class BareBehaviourA : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(BareBehaviourA, TessalyEngine::PravixBehaviour)
public:
    BareBehaviourA() = default;
};

class BareBehaviourB : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(BareBehaviourB, TessalyEngine::PravixBehaviour)
public:
    BareBehaviourB() = default;
};
} // namespace Game
