#pragma once
#include <cstdint>

namespace TessalyEngine
{
// TessalyEngine.SortingLayer: the sorting layers' order values.
class SortingLayer
{
public:
    SortingLayer() = delete;

    // The layer's place counted from the default layer's: negative before it, 0 for the default layer
    // and for an id no layer has.
    static int32_t GetLayerValueFromID(int32_t id);
};
} // namespace TessalyEngine
