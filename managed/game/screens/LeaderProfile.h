#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/screens/LeaderPerk.h"
#include "managed/game/world/StatBlock.h"

namespace Game
{
// The leader a run is played under: its bonus statistics and its perks.
class LeaderProfile : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LeaderProfile, TessalyEngine::PravixBehaviour)
public:
    LeaderProfile();

    pravix::Ref<StatBlock> stats;
    pravix::Ref<pravix::List<pravix::Ref<LeaderPerk>>> perks;
};
} // namespace Game
