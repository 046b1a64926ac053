#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Vector2.h"

namespace TessalyEngine
{
class Object;

// TessalyEngine.IRaycastLocationFilter: a component that can turn a user-interface raycast away.
class IRaycastLocationFilter : public pravix::Interface
{
    PRAVIX_INTERFACE(IRaycastLocationFilter)
public:
    PRAVIX_VIRTUAL_MESSAGE(bool, IsRaycastLocationValid, Vector2 screenPoint, Object* eventCamera) = 0;
};
} // namespace TessalyEngine
