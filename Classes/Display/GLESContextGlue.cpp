#include "Classes/Display/GLESContextGlue.h"

#include "Classes/Display/DisplayManager.h"
#include "Classes/Display/DisplaySurfaceGLES.h"
#include "Platform/iOS/GLES/EAGLContext.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLESExports.h"

namespace
{
std::shared_ptr<ios::EAGLContext> s_ShellContext;
} // namespace

void SetShellEAGLContext(std::shared_ptr<ios::EAGLContext> context)
{
    s_ShellContext = std::move(context);
}

std::shared_ptr<ios::EAGLContext> ShellEAGLContext()
{
    return s_ShellContext;
}

std::shared_ptr<ios::EAGLContext> GetMainGLESContext()
{
    return s_ShellContext;
}

bool InitGLESContext()
{
    if (!s_ShellContext)
        return false;
    if (DisplayConnection* mainDisplay = DisplayManager::Instance().mainDisplay())
        mainDisplay->initRendering();
    MakeCurrentEAGLContext(MainDisplayGLESContext());
    return true;
}

bool MakeGLESContextCurrent()
{
    if (!MainDisplayGLESContext())
    {
        if (DisplayConnection* mainDisplay = DisplayManager::Instance().mainDisplay())
            mainDisplay->initRendering();
    }
    // Without a main display the thread keeps the context it has.
    ios::EAGLContext* context = MainDisplayGLESContext();
    return context != nullptr && MakeCurrentEAGLContext(context);
}

void ClearCurrentGLESContext()
{
    MakeCurrentEAGLContext(nullptr);
}

std::shared_ptr<ios::EAGLContext> GetCurrentGLESContext()
{
    return ios::EAGLContext::CurrentContext();
}

void PresentGLESFrame()
{
    const GfxDeviceStats deviceStats = EngineGLESFrameStats();
    GLESFrameStats stats;
    stats.drawCalls = deviceStats.drawCalls;
    stats.clears = deviceStats.clears;
    if (GetShellPresentCallback())
        GetShellPresentCallback()(stats);
}

void ReleaseBackbufferBlit()
{
    EngineGLESReleaseBackbufferBlit();
}

void CreateBackbufferBlit()
{
    EngineGLESCreateBackbufferBlit();
}
