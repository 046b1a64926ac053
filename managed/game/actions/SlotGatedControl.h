#pragma once
#include "managed/engine/Behaviour.h"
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
} // namespace Game
