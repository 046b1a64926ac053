#include "managed/game/world/PhaseBonusEntry.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/services/ScenePlayer.h"

GAME_CLASS(PhaseBonusEntry, TessalyEngine::PravixBehaviour) {}

namespace Game
{
bool PhaseBonusEntry::IsActiveInPhase(PhaseBonusEntry* entry)
{
    const int32_t phase = ScenePlayer::phase;
    return (entry->inPhase0 && phase == 0) || (entry->inPhase1 && phase == 1) || (entry->inPhase2 && phase == 2);
}
} // namespace Game
