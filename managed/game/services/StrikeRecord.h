#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Vector2.h"

namespace Game
{
class ActionResolver;
class GridUnit;

// One use of an action on a board cell, made where a tapped or chosen cell becomes a command and handed down
// to the use and its script: the cell aimed at, who stands on it when the use opens (after any approach
// walk), and the three rolls as they are rolled. The action's own target members are filled from it for the
// scripts and the content that read them. Main thread only.
class StrikeRecord : public pravix::Object
{
    PRAVIX_OBJECT(StrikeRecord, pravix::Object)
public:
    StrikeRecord() = default;
    explicit StrikeRecord(TessalyEngine::Vector2 aimed) : cell(aimed) {}

    TessalyEngine::Vector2 cell;
    // The occupant's resolver and unit, none when the cell has none.
    pravix::Ref<ActionResolver> target;
    pravix::Ref<GridUnit> targetUnit;
    bool dodged = false;
    bool critical = false;
    bool countered = false;
};
} // namespace Game
