#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// On a boss's summoned minion: the boss action whose computer weight a devour raises, and the link the
// computer players read when they move it.
class MinionMarker : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(MinionMarker, TessalyEngine::PravixBehaviour)
public:
    MinionMarker() = default;
    PRAVIX_FIELD(ownerActionName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(bossLink, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
