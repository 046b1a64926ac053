#include "managed/game/screens/LeaderProfile.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(LeaderProfile, TessalyEngine::PravixBehaviour)
{
    c.Field("stats", &Game::LeaderProfile::stats);
    c.Field("perks", &Game::LeaderProfile::perks);
}

namespace Game
{
LeaderProfile::LeaderProfile() : perks(pravix::NewObject<pravix::List<pravix::Ref<LeaderPerk>>>()) {}
} // namespace Game
