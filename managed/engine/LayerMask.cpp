#include "managed/engine/LayerMask.h"

#include "managed/engine/InternalCalls/ValueTypeCalls.h"

PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::LayerMask, "TessalyEngine.dll", "TessalyEngine", "LayerMask")
{
    c.Field("mask", &TessalyEngine::LayerMask::mask);
}

namespace TessalyEngine
{
int32_t LayerMask::NameToLayer(pravix::String* layerName)
{
    return InternalCalls::LayerMaskNameToLayer(layerName);
}
} // namespace TessalyEngine
