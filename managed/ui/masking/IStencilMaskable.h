#pragma once
#include "Platform/Pravix/ClassBuilder.h"

namespace TessalyEngine::UI
{
// An element that stencil masks above it draw inside.
class IStencilMaskable : public pravix::Interface
{
    PRAVIX_INTERFACE(IStencilMaskable)
public:
    // The masks above have changed.
    PRAVIX_VIRTUAL_MESSAGE(void, RecalculateMasking) = 0;
};
} // namespace TessalyEngine::UI
