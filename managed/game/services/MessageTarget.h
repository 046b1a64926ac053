#pragma once

#include "Platform/Pravix/String.h"
#include "managed/engine/Component.h"
#include "managed/engine/GameObject.h"

namespace Game
{
// The object a message component sends to: its parent's object (none at the root) when useParent is set,
// else its own object when useSelf is, else the object of that name.
TessalyEngine::GameObject* FindMessageTarget(TessalyEngine::Component* sender, bool useParent, bool useSelf,
                                             pravix::String* targetName);
} // namespace Game
