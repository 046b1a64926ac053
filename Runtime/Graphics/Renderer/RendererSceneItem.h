#pragma once
#include <cstdint>

class BaseRenderer;

// One entry of the renderer scene. The LOD fields are the LOD system's, read by node extraction.
struct RendererSceneItem
{
    enum Flags : uint8_t
    {
        // A script on the renderer's game object handles OnWillRenderObject.
        kWillRenderObject = 1 << 0,
        kBoundsDirtyQueued = 1 << 1,
        kRemovalPending = 1 << 2,
    };

    // Null for an empty static slot.
    BaseRenderer* renderer = nullptr;
    uint32_t layer = 0;
    // Used only while the static part is rebuilt.
    int32_t occlusionPosition = -1;
    uint16_t lodDataIndex = 0;
    // 0 = not in a LOD group.
    uint16_t lodGroupIndex = 0;
    uint32_t lodMask = 0;
    uint8_t flags = 0;
};
