#pragma once
#include <cstdint>

#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/TeamMember.h"

namespace Game
{
// A roster member whose bonus block a test fills: its actor's stats empty, no actions, nothing equipped.
inline TeamMember* AddBonusMember()
{
    auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Member"));
    auto* member = object->AddComponent<TeamMember>();
    member->actor = object->AddComponent<ActorDefinition>();
    member->actor->stats = pravix::NewObject<StatBlock>();
    member->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
    member->equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
    PlayerProfile::Instance()->roster->Add(member);
    return member;
}
} // namespace Game
