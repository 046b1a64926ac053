#pragma once
#include <cstdint>

#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The battle's result panel on the message feed's result object: the feed sets value as it shows the panel
// (0 for a lost battle). Its three buttons call the handlers by name. Main thread only.
class BattleResultPanel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(BattleResultPanel, TessalyEngine::PravixBehaviour)
public:
    BattleResultPanel() = default;

    // A lost battle is taken up again from its record; the panel goes either way.
    PRAVIX_MESSAGE(void, OnRetryButton);
    // The battle starts over, no longer lost; the panel goes.
    PRAVIX_MESSAGE(void, OnRestartButton);
    // The campaign stage names the battle set aside come back before the scene is left.
    PRAVIX_MESSAGE(void, OnQuitButton);

    PRAVIX_FIELD(value, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
