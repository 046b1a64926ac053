#include "managed/engine/SortingLayer.h"

#include "managed/engine/InternalCalls/SortingLayerCalls.h"

namespace TessalyEngine
{
int32_t SortingLayer::GetLayerValueFromID(int32_t id)
{
    return InternalCalls::SortingLayerGetLayerValueFromID(id);
}
} // namespace TessalyEngine
