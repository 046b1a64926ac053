#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"

namespace Game
{
// The kinds of item, named in items' display names: equipment is made for a member type, a keepsake's
// type names a roster place.
enum class ItemKind : int32_t
{
    Equipment = 0,
    Material = 1,
    Supply = 2,
    Blueprint = 3,
    Keepsake = 4,
};

// The unit ids of the member types: the five roster places, any member, and a party-side unit without a
// roster member.
enum class UnitId : int32_t
{
    Vanguard = 0,
    Scout = 1,
    Sage = 2,
    Warden = 3,
    Tinker = 4,
    AnyMember = 7,
    Companion = 15,
};
} // namespace Game

PRAVIX_ENUM(Game::ItemKind)
PRAVIX_ENUM(Game::UnitId)
