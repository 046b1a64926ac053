#pragma once
#include <cstdint>

namespace Game
{
// What a sub-entry of an entry is, written by name in its table cell. The director runs the scripts of an
// interlude on into the next part unless that part is a battle; an open-field battle frees every cell.
enum class SubEntryKind : int32_t
{
    Story = 0,
    Skirmish = 1,
    Defence = 2,
    Escort = 3,
    Hold = 4,
    Rescue = 5,
    Collect = 6,
    Boss = 7,
    Interlude = 8,
    Battle = 9,
    Tutorial = 10,
    OpenField = 11,
    Finale = 12,
};

// The members in declaration order with their names, as the tables spell them.
struct SubEntryKindName
{
    const char* name;
    SubEntryKind kind;
};
inline constexpr SubEntryKindName kSubEntryKindNames[] = {
    {"Story", SubEntryKind::Story},     {"Skirmish", SubEntryKind::Skirmish}, {"Defence", SubEntryKind::Defence},
    {"Escort", SubEntryKind::Escort},   {"Hold", SubEntryKind::Hold},         {"Rescue", SubEntryKind::Rescue},
    {"Collect", SubEntryKind::Collect}, {"Boss", SubEntryKind::Boss},         {"Interlude", SubEntryKind::Interlude},
    {"Battle", SubEntryKind::Battle},   {"Tutorial", SubEntryKind::Tutorial}, {"OpenField", SubEntryKind::OpenField},
    {"Finale", SubEntryKind::Finale},
};
} // namespace Game
