#pragma once
#include <cstdint>

// The native side of TessalyEngine.SortingLayer: a sorting layer's order value, its place in the list
// counted from the default layer's; 0 for the default layer's id 0 and for an id no layer has.
int32_t SortingLayerGetLayerValueFromID(int32_t id);
