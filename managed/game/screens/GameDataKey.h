#pragma once

#include "Platform/Pravix/String.h"

// Game-data store keys that screens of several kinds read.
namespace Game::GameDataKey
{
// Set by a new game while the guided first steps run; cleared when the player declines them.
inline constexpr pravix::TextConstant<"guidanceActive"> GuidanceActive{};
// Set once the fighter equipment screen has been opened.
inline constexpr pravix::TextConstant<"equipmentScreenVisited"> EquipmentScreenVisited{};
} // namespace Game::GameDataKey
