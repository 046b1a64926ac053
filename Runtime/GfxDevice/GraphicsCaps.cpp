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

EngineString Format(const char* format, const char* name, int major = 0, int minor = 0)
{
    char text[256];
    std::snprintf(text, sizeof(text), format, name, major, minor);
    return EngineString(text);
}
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

EngineString CheckGraphicsRequirements(int32_t rendererId, bool linearColorSpace)
{
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    const char* name = caps.rendererName.c_str();
    if (!caps.hasSRGBReadWrite && rendererId != 4 && linearColorSpace)
        return Format("Your GPU (%s) or driver doesn't support linear rendering", name);
    const int major = caps.gles.majorVersion;
    const int minor = caps.gles.minorVersion;
    const int version = major * 10 + minor;
    if (rendererId == 8 || rendererId == 11)
    {
        const int level = caps.gles.level;
        if ((level == 3 || level == 4) && version <= 30)
            return Format("OpenGL ES 3.1 is required. Your GPU (%s) or OpenGL ES drivers only supports OpenGL %i.%i",
                          name, major, minor);
        if (level == 1 && version <= 19)
            return Format("OpenGL ES 2.0 is required. Your GPU (%s) or OpenGL ES drivers only supports OpenGL %i.%i",
                          name, major, minor);
        if (level == 2 && version == 0)
            return Format("Your GPU (%s) or driver doesn't support OpenGL ES 3", name);
        if (level == 2 && version < 30)
            return Format("OpenGL ES 3.0 is required. Your GPU (%s) or OpenGL ES drivers only supports OpenGL %i.%i",
                          name, major, minor);
    }
    else if (rendererId == 17 && version <= 30)
    {
        return Format("OpenGL 3.2 is required. Your GPU (%s) or OpenGL drivers only supports OpenGL %i.%i", name, major,
                      minor);
    }
    return EngineString();
}

bool SupportsImageEffects()
{
    return GraphicsCapsInstance()->npotRenderTextureLevel > 0;
}
