#pragma once
#include <memory>

#include "Classes/Display/DisplaySurfaceBackend.h"
#include "Classes/Display/TessalyDisplaySurface.h"

namespace ios
{
class EAGLContext;
}

// The OpenGL ES objects of a display's surface record and its per-frame resolve, copy, discard and
// present. Set-up and release run on the main thread; prepare-present and present where the device
// presents. Every step that touches GL runs on the record's context.

// What the context offers, read once when graphics start.
struct GLESDisplayCapabilities
{
    bool discard = false;
    bool multisampling = false;
    bool packedDepthStencil = false;
};

// For the selected API (2 or 3): GL ES 3 has all three; GL ES 2 asks for the extensions.
void InitRenderingGLES();
void InitRenderingGLESForAPI(TessalyRenderingAPI api);
const GLESDisplayCapabilities& GLESDisplayCaps();

// A new context with the parent's API in its sharegroup.
std::shared_ptr<ios::EAGLContext> CreateSharedEAGLContext(const ios::EAGLContext& parent);
bool MakeCurrentEAGLContext(ios::EAGLContext* context);

// Makes the wanted context current for the scope and restores the previous one; a Metal record
// (or one without a context) leaves the current context alone.
class ScopedCurrentContext
{
public:
    explicit ScopedCurrentContext(ios::EAGLContext* wanted);
    explicit ScopedCurrentContext(const TessalyDisplaySurfaceBase* surface);
    ~ScopedCurrentContext();
    ScopedCurrentContext(const ScopedCurrentContext&) = delete;
    ScopedCurrentContext& operator=(const ScopedCurrentContext&) = delete;

private:
    std::shared_ptr<ios::EAGLContext> m_Previous;
    bool m_Switched = false;
};

void SetupSystemSurfaceGLES(TessalyDisplaySurfaceGLES* surface);
void ReleaseSystemSurfaceGLES(TessalyDisplaySurfaceGLES* surface);
void SetupTargetSurfaceGLES(TessalyDisplaySurfaceGLES* surface);
void ReleaseTargetSurfaceGLES(TessalyDisplaySurfaceGLES* surface);
void SetupDepthBufferGLES(TessalyDisplaySurfaceGLES* surface);
void ReleaseDepthBufferGLES(TessalyDisplaySurfaceGLES* surface);
void SetupEngineSurfacesGLES(TessalyDisplaySurfaceGLES* surface);
void ReleaseEngineSurfacesGLES(TessalyDisplaySurfaceGLES* surface);
void PreparePresentGLES(TessalyDisplaySurfaceGLES* surface);
void PresentSurfaceGLES(TessalyDisplaySurfaceGLES* surface);
// Nothing to do on OpenGL ES: the frame brackets exist for Metal's drawables.
inline void BeginFrameGLES(TessalyDisplaySurfaceGLES*) {}
inline void EndFrameGLES(TessalyDisplaySurfaceGLES*) {}

const DisplaySurfaceBackend& GLESDisplaySurfaceBackend();
