#pragma once

#include "Platform/Pravix/String.h"

// Game-data store keys that screens of several kinds read.
namespace Game::GameDataKey
{
// Set by a new game while the guided first steps run; cleared when the player declines them.
inline pravix::String* GuidanceActive()
{
    return pravix::Literal<"guidanceActive">();
}
// Set once the fighter equipment screen has been opened.
inline pravix::String* EquipmentScreenVisited()
{
    return pravix::Literal<"equipmentScreenVisited">();
}
} // namespace Game::GameDataKey
