#pragma once
#include <cstdint>

// What a caller asks of Camera::Render, combined into one word. The camera list renders with
// kRenderSetsTargetAndViewport, script-invoked renders with kRenderEvenWhenDisabled (and
// kRenderWithoutScriptCallbacks with a replacement shader).
enum CameraRenderFlags : uint32_t
{
    kRenderEvenWhenDisabled = 1u << 0,
    kRenderSetsTargetAndViewport = 1u << 2,
    // Set by Camera::Render itself for its own set-up.
    kRenderAcquiresImageFilterTargets = 1u << 3,
    kRenderKeepsDeviceState = 1u << 4,
    kRenderIntoSecondImageFilterTarget = 1u << 5,
    // No OnPreRender, OnPostRender or GUI layer: a replacement-shader render.
    kRenderWithoutScriptCallbacks = 1u << 6,
    kRenderWithoutTargetCopy = 1u << 7,
};
