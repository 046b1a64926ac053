#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"

GraphicsCaps::GraphicsCaps()
{
    std::fill(std::begin(supportsRandomWriteFormat), std::end(supportsRandomWriteFormat), true);
    std::fill(std::begin(sampleCountMaskLinear), std::end(sampleCountMaskLinear), 0xFFFFFFFFu);
    std::fill(std::begin(sampleCountMaskSRGB), std::end(sampleCountMaskSRGB), 0xFFFFFFFFu);
    std::fill(std::begin(sampleCountMaskDepth), std::end(sampleCountMaskDepth), 0xFFFFFFFFu);
}

namespace
{
GraphicsCaps* gGraphicsCaps = nullptr;
int32_t (*s_PhysicalMemoryProvider)() = nullptr;
uint32_t (*s_DeviceGenerationProvider)() = nullptr;
// Renderer ids run from 0 to 21.
constexpr int kRendererIdCount = 22;
GraphicsRequirementCheck s_RequirementChecks[kRendererIdCount] = {};

void CreateGraphicsCaps(void*)
{
    if (gGraphicsCaps != nullptr)
        return;
    void* memory = TESSALY_MALLOC_ALIGNED(kMemGfxDevice, sizeof(GraphicsCaps), 16);
    gGraphicsCaps = new (memory) GraphicsCaps();
}

void DestroyGraphicsCaps(void*)
{
    if (gGraphicsCaps == nullptr)
        return;
    gGraphicsCaps->~GraphicsCaps();
    TESSALY_FREE(kMemGfxDevice, gGraphicsCaps);
    gGraphicsCaps = nullptr;
}

const InitCleanupRegistration s_GraphicsCapsRegistration(&CreateGraphicsCaps, &DestroyGraphicsCaps, 0);

} // namespace

GraphicsCaps* GraphicsCapsInstance()
{
    return gGraphicsCaps;
}

void SetPhysicalMemoryMBProvider(int32_t (*provider)())
{
    s_PhysicalMemoryProvider = provider;
}

int32_t PhysicalMemoryMB()
{
    return s_PhysicalMemoryProvider != nullptr ? s_PhysicalMemoryProvider() : 0;
}

void SetDeviceGenerationProvider(uint32_t (*provider)())
{
    s_DeviceGenerationProvider = provider;
}

uint32_t DeviceGeneration()
{
    return s_DeviceGenerationProvider != nullptr ? s_DeviceGenerationProvider() : 0;
}

void FinaliseGraphicsCaps()
{
    GraphicsCaps& caps = *GraphicsCapsInstance();
    const int32_t memoryMB = PhysicalMemoryMB();
    // A machine that cannot say how much memory it has is taken to have enough.
    caps.hasCameraDepthTexture =
        caps.shaderLevel >= 30 && caps.supportsRenderTextureFormat[1] && (memoryMB >= 450 || memoryMB == 0);
    caps.hasCameraDepthNormalsTexture = false;
    EngineCallbacks::Get().readGraphicsCaps.Invoke();
}

void TearDownGraphicsCaps()
{
    GraphicsCaps* caps = GraphicsCapsInstance();
    if (caps == nullptr)
        return;
    for (EngineString* text : {&caps->rendererName, &caps->vendorName, &caps->apiVersionString,
                               &caps->deviceVersionString, &caps->driverVersionString})
        *text = EngineString();
}

void RegisterGraphicsRequirementCheck(GfxDeviceRenderer renderer, GraphicsRequirementCheck check)
{
    if (renderer >= 0 && renderer < kRendererIdCount)
        s_RequirementChecks[renderer] = check;
}

EngineString CheckGraphicsRequirements(GfxDeviceRenderer renderer, bool linearColorSpace)
{
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    if (!caps.hasSRGBReadWrite && renderer != kGfxRendererNone && linearColorSpace)
    {
        char text[256];
        std::snprintf(text, sizeof(text), "Your GPU (%s) or driver doesn't support linear rendering",
                      caps.rendererName.c_str());
        return EngineString(text);
    }
    const bool known = renderer >= 0 && renderer < kRendererIdCount && s_RequirementChecks[renderer] != nullptr;
    return known ? s_RequirementChecks[renderer](renderer) : EngineString();
}

bool SupportsImageEffects()
{
    return GraphicsCapsInstance()->npotRenderTextureLevel > 0;
}
