#pragma once

#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// A flag the battle flow sets on one of the HUD's panels for the panel's own scripts to read.
class HudFlag : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(HudFlag, TessalyEngine::PravixBehaviour)
public:
    HudFlag() = default;

    PRAVIX_FIELD(flag, pravix::kFieldPublic, bool) = false;
};
} // namespace Game
