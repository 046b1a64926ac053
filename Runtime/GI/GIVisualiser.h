#pragma once
#include <cstdint>

#include "Runtime/GI/GITexture.h"
#include "Runtime/Transfer/Hash128.h"

class EnlightenRuntimeManager;
class Texture2D;

// Shows one system's GI texture on screen after each camera render, with the inspected renderer's
// bounds, optionally stepping through every renderer of the scene mapping at a fixed interval. Nothing
// in the engine sets what it shows: it starts at renderer 0 with cycling off, and then only checks.
// Main thread.
class GIVisualiser
{
public:
    GIVisualiser() = default;
    ~GIVisualiser();
    GIVisualiser(const GIVisualiser&) = delete;
    GIVisualiser& operator=(const GIVisualiser&) = delete;

    // Moves by step through the scene mapping's renderers, wrapping; an entry whose renderer is not
    // loaded leaves the choice as it was.
    void Step(int32_t step);
    // After a camera rendered: the cycle's step when its time has come, the texture rebuilt when its
    // key changed, then the renderer's bounds and the texture drawn.
    void Update(EnlightenRuntimeManager& manager, double now);

    int32_t m_RendererInstanceID = 0;
    int32_t m_Type = kGITextureIrradiance;
    Hash128 m_SystemGuid;
    Hash128 m_CachedKey;
    Texture2D* m_Texture = nullptr;
    int32_t m_FilterMode = 0;
    bool m_CyclingEnabled = false;
    bool m_CyclingSuppressed = false;
    int32_t m_Index = 0;
    float m_CycleInterval = 2.0f;
    double m_NextCycleTime = 0.0;

private:
    void RefreshTexture(EnlightenRuntimeManager& manager);
};

// The GI module's visualiser; null while the module is not started.
GIVisualiser* GetGIVisualiser();
