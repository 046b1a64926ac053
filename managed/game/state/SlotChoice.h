#pragma once

#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The action slot the HUD's confirm panel asks about, kept on a child of the panel.
class SlotChoice : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SlotChoice, TessalyEngine::PravixBehaviour)
public:
    SlotChoice() = default;

    PRAVIX_FIELD(slotIndex, pravix::kFieldPublic, float) = 0;
};
} // namespace Game
