#include "Runtime/GfxDevice/DisplaySurfaceGlue.h"

#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/GfxDevice/opengles/GLESBlitProgram.h"
#include "Runtime/GfxDevice/opengles/GLESSurfaceFunctions.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

namespace
{
const DisplaySurfaceSettings* s_Settings = nullptr;
const MetalSurfaceGlue* s_MetalGlue = nullptr;
// The texture id the copy into the system surface samples; re-pointed at each source.
TextureID s_BlitTexture = 0;

bool SelectedAPIIsGLES()
{
    const int api = SelectedRenderingAPI();
    return api == 2 || api == 3;
}

RenderTargetSetup SingleTargetSetup(RenderSurfaceBase* color, RenderSurfaceBase* depth, uint8_t loadAction)
{
    RenderTargetSetup setup{};
    setup.color[0] = color;
    setup.colorCount = color ? 1 : 0;
    setup.depth = depth;
    setup.mipLevel = 0;
    setup.cubeFace = -1;
    setup.depthSlice = 0;
    setup.colorLoadAction[0] = loadAction;
    setup.depthLoadAction = loadAction;
    return setup;
}
} // namespace

void SetDisplaySurfaceSettings(const DisplaySurfaceSettings* settings)
{
    s_Settings = settings;
}

int EngineQualityAntiAliasing(int defaultValue)
{
    const int value = s_Settings && s_Settings->HasQualitySettings() ? s_Settings->QualityAntiAliasing() : defaultValue;
    return value < 0 ? 0 : value > 4 ? 4 : value;
}

bool EngineUsesLinearColorSpace()
{
    return ActiveColorSpaceSetting() == 1;
}

bool EngineDisableDepthAndStencilBuffers()
{
    return s_Settings && s_Settings->DisableDepthAndStencilBuffers();
}

void RegisterMetalSurfaceGlue(const MetalSurfaceGlue* glue)
{
    s_MetalGlue = glue;
}

RenderSurfaceBase* EngineInitRenderSurface(RenderSurfaceBase* surface, bool isColor, const RenderSurfaceDesc& desc)
{
    if (!surface)
    {
        const int api = SelectedRenderingAPI();
        if (api == 2 || api == 3)
            return GLESCreateEmptyRenderSurface(isColor, desc);
        if (api == 4 && s_MetalGlue)
            return s_MetalGlue->createEmptyRenderSurface(isColor, desc);
        return nullptr;
    }
    if (surface->textureID != 0)
        ExecutingGfxDeviceInstance()->DeleteTexture(surface->textureID);
    surface->textureID = 0;
    surface->depth = 0;
    surface->loadAction = 0;
    surface->storeAction = 0;
    surface->width = desc.width;
    surface->height = desc.height;
    surface->samples = 1;
    surface->flags = kSurfaceCreateNoStorage;
    surface->dim = kTexDim2D;
    surface->colorSurface = isColor ? 1 : 0;
    surface->backBuffer = desc.backBuffer != 0 ? 1 : 0;
    return surface;
}

void EngineDestroyRenderSurface(RenderSurfaceBase* surface)
{
    GfxDevice* executing = ExecutingGfxDeviceInstance();
    GfxDevice* main = GfxDeviceInstance();
    if (!executing || !main)
    {
        // The device went first (process teardown): the record is plain memory of the device's label.
        TESSALY_FREE(kMemGfxDevice, surface);
        return;
    }
    if (surface->textureID != 0)
        executing->DeleteTexture(surface->textureID);
    main->DeallocRenderSurface(surface);
}

RenderSurfaceBase* EngineGLESCreateRenderBufferSurface(RenderSurfaceBase* surface, bool isColor, GLuint texture,
                                                       GLuint renderbuffer, GLenum internalFormat,
                                                       const RenderSurfaceDesc& desc)
{
    GfxDeviceGLES* device = GetGLESDevice();
    if (!device)
        return surface;
    const TextureID id = GLESRegisterSurfaceTexture(surface, texture, texture, renderbuffer, internalFormat, desc);
    return GLESFillRenderSurface(*device, surface, isColor, kTexDim2D, id, renderbuffer,
                                 GraphicsFormatFromGLInternalFormat(internalFormat), 0, desc);
}

void EngineBlitToSystemSurface(RenderSurfaceBase* source, RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    GfxDevice* main = GfxDeviceInstance();
    if (!main || !source)
        return;
    source = main->ResolveRenderSurface(source);
    color = main->ResolveRenderSurface(color);
    depth = main->ResolveRenderSurface(depth);
    if (!SelectedAPIIsGLES())
    {
        if (s_MetalGlue)
            s_MetalGlue->blitToSystemSurface(source, color, depth);
        return;
    }
    GfxDeviceGLES* device = GetGLESDevice();
    if (!device)
        return;
    if (s_BlitTexture == 0)
        s_BlitTexture = device->AllocateTextureId();
    const GLESTextureEntry* sourceEntry = device->FindTextureEntry(source->textureID);
    if (!sourceEntry)
        return;
    GLESTextureEntry blitEntry = *sourceEntry;
    blitEntry.width = source->width;
    blitEntry.height = source->height;
    device->SetTextureEntry(s_BlitTexture, blitEntry);

    ExecutingGfxDeviceInstance()->SetRenderTargetsWithSelectors(SingleTargetSetup(color, depth, kLoadActionDontCare));
    GLESFlushPendingTargetActions(device->TargetState());
    const float clear[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    GLESClearTarget(*device, true, false, false, clear, 1.0f, 0);
    GLESCopyProgramDraw(device->BackbufferBlit(), *device, s_BlitTexture);
}

void EngineSetBackbufferSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    RenderTargetSetup setup = SingleTargetSetup(color, depth, kLoadActionLoad);
    if (SelectedAPIIsGLES())
    {
        if (GfxDeviceGLES* device = GetGLESDevice())
            GLESSetRenderTargetsDirect(device->TargetState(), setup);
    }
    else if (s_MetalGlue)
        s_MetalGlue->setBackbufferSurface(setup);
}
