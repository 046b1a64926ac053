#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// An entry of the player profile's entry list: something the player unlocks, its flag kept in the game
// data store under its object's name.
class ProfileEntry : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ProfileEntry, TessalyEngine::PravixBehaviour)
public:
    ProfileEntry() = default;

    static pravix::String* FlagKeyPrefix() { return pravix::Literal<"entryUnlocked">(); }

    // Unset when the store has no flag.
    bool GetFlag();
};
} // namespace Game
