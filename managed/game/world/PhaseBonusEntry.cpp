#include "managed/game/world/PhaseBonusEntry.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/screens/ScenePlayer.h"

GAME_CLASS(PhaseBonusEntry, TessalyEngine::PravixBehaviour)
{
    c.Field("valueA", &Game::PhaseBonusEntry::valueA);
    c.Field("valueB", &Game::PhaseBonusEntry::valueB);
    c.Field("valueC", &Game::PhaseBonusEntry::valueC);
    c.Field("valueD", &Game::PhaseBonusEntry::valueD);
    c.Field("valueE", &Game::PhaseBonusEntry::valueE);
    c.Field("valueF", &Game::PhaseBonusEntry::valueF);
    c.Field("valueG", &Game::PhaseBonusEntry::valueG);
    c.Field("valueH", &Game::PhaseBonusEntry::valueH);
    c.Field("inPhase0", &Game::PhaseBonusEntry::inPhase0);
    c.Field("inPhase1", &Game::PhaseBonusEntry::inPhase1);
    c.Field("inPhase2", &Game::PhaseBonusEntry::inPhase2);
}

namespace Game
{
bool PhaseBonusEntry::IsActiveInPhase(PhaseBonusEntry* entry)
{
    const int32_t phase = ScenePlayer::phase;
    return (entry->inPhase0 && phase == 0) || (entry->inPhase1 && phase == 1) || (entry->inPhase2 && phase == 2);
}
} // namespace Game
