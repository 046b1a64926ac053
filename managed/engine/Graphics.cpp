#include "managed/engine/Graphics.h"

#include "managed/engine/InternalCallWrappers.h"

namespace TessalyEngine
{
int32_t Graphics::GetMaxDrawMeshInstanceCount()
{
    // The class's static constructor: set on first use.
    static const int32_t s_MaxDrawMeshInstanceCount = InternalCalls::GraphicsInternalGetMaxDrawMeshInstanceCount();
    return s_MaxDrawMeshInstanceCount;
}
} // namespace TessalyEngine
