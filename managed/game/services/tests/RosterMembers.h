#pragma once
#include <cstdint>

#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TraitDefinition.h"

namespace Game
{
// A member of the id joins the profile's roster: a trait and an actor of empty stats built here, nothing
// equipped, no name.
inline TeamMember* AddRosterMember(int32_t id)
{
    auto* member = Make<TeamMember>("member");
    member->id = id;
    member->trait = Make<TraitDefinition>("Trait");
    member->actor = Make<ActorDefinition>("Actor");
    member->actor->stats = pravix::NewObject<StatBlock>();
    member->equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
    PlayerProfile::Instance()->roster->Add(member);
    return member;
}

// A plain member of the id joins the profile's roster: "Ann", of the trait "Brave", its actor of empty stats,
// nothing equipped.
inline TeamMember* AddPlainMember(int32_t id)
{
    TeamMember* member = AddRosterMember(id);
    member->memberName = pravix::Str("Ann");
    member->traitName = pravix::Str("Brave");
    return member;
}
} // namespace Game
