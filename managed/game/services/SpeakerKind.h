#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"

namespace Game
{
// Who speaks a line, and so where its window sits and which frame it wears. The roster kinds share their
// names with the unit ids of the members.
enum class SpeakerKind : int32_t
{
    Vanguard = 0,
    Scout = 1,
    Sage = 2,
    Warden = 3,
    Tinker = 4,
    Guest = 5,
    Stranger = 6,
    AnyRosterMember = 7,
    AnySideOneUnit = 8,
    ListedUnit = 9,
    Narrator = 10,
    FirstMarker = 11,
    SecondMarker = 12,
    Unplaced = 13,
    UnplacedOther = 14,
    NamedUnit = 15,
    GivenPlace = 99,
};
} // namespace Game

PRAVIX_ENUM(Game::SpeakerKind)
