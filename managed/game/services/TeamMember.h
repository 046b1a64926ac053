#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// A member of the player's roster: its number and its name, kept in the game-data store under keys of a
// fixed prefix and the number.
class TeamMember : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TeamMember, TessalyEngine::PravixBehaviour)
public:
    TeamMember() = default;

    static pravix::String* NameKeyPrefix() { return pravix::Literal<"memberName">(); }

    // Stores the name under the member's name key, then shows it.
    void SetName(pravix::String* name);
    pravix::String* GetName() const { return memberName; }

    int32_t id = 0;
    pravix::Ref<pravix::String> memberName;
};
} // namespace Game
