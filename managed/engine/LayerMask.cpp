#include "managed/engine/LayerMask.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/ValueTypeCalls.h"

ENGINE_VALUE_TYPE(LayerMask) {}

namespace TessalyEngine
{
int32_t LayerMask::NameToLayer(pravix::String* layerName)
{
    return InternalCalls::LayerMaskNameToLayer(layerName);
}
} // namespace TessalyEngine
