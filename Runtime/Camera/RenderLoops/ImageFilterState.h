#pragma once
#include "Runtime/Camera/RenderLoops/ImageFilter.h"
#include "Runtime/Core/Containers/DynamicArray.h"

class RenderTexture;

// A camera's image filters, each list in its components' order, and the two temporaries its chains
// ping-pong through: the camera's set-up acquires them and the final chain gives them back. Main thread.
struct ImageFilterState
{
    dynamic_array<ImageFilter> afterOpaqueFilters;
    dynamic_array<ImageFilter> postFilters;
    // A has a depth buffer: the camera draws its scene into it.
    RenderTexture* temporaryA = nullptr;
    RenderTexture* temporaryB = nullptr;
    // Holds the camera's image after the most recent chain.
    RenderTexture* lastTarget = nullptr;
};
