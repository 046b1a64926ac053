#pragma once

#include "managed/engine/Object.h"

namespace TessalyEngine
{
// TessalyEngine.RuntimeAnimatorController: what an animator plays; scripts only hold and compare it.
class RuntimeAnimatorController : public Object
{
    PRAVIX_OBJECT(RuntimeAnimatorController, Object)
public:
    RuntimeAnimatorController() = default;
};
} // namespace TessalyEngine
