#pragma once
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/String.h"
#include "managed/game/state/ActionResolver.h"

namespace Game
{
namespace NamedObjectLookup
{
ActionResolver* FindObjectInfo(pravix::String* name);
} // namespace NamedObjectLookup
} // namespace Game
