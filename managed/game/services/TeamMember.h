#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class GameItem;

// A member of the player's roster: its number, name and colour, kept in the game-data store under keys of a
// fixed prefix and the number.
class TeamMember : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TeamMember, TessalyEngine::PravixBehaviour)
public:
    TeamMember() = default;

    static pravix::String* NameKeyPrefix() { return pravix::Literal<"memberName">(); }
    static pravix::String* ColourKeyPrefix() { return pravix::Literal<"memberColour">(); }

    // Stores the name under the member's name key, then shows it.
    void SetName(pravix::String* name);
    pravix::String* GetName() const { return memberName; }
    // Stores the colour under the member's colour key.
    void SetColor(float r, float g, float b, float a);
    // The colour shaded by the member's number, so members of one colour tell apart; white from number 9.
    TessalyEngine::Color GetDisplayColor();

    int32_t id = 0;
    pravix::Ref<pravix::String> memberName;
    TessalyEngine::Color colour{0, 0, 0, 0};
    // The equipped item of each occupied slot; null until the member starts.
    pravix::Ref<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>> equipment;
};
} // namespace Game
