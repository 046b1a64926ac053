#pragma once
#include "Classes/Display/TessalyDisplaySurface.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class DisplayConnection;

// The per-API work on a display's surface record; the display connection decides when each step runs.
// The OpenGL ES backend is built in; the Metal backend registers its table at start-up.
struct DisplaySurfaceBackend
{
    // The zero-filled record over the connection's view, with its API's objects (layer, context...).
    TessalyDisplaySurfaceBase* (*createRecord)(DisplayConnection& connection);
    void (*destroyRecord)(TessalyDisplaySurfaceBase* surface);
    // Whether the record holds its system surface (made by the rebuild) and is set up at all (activation).
    bool (*hasSystemSurface)(const TessalyDisplaySurfaceBase* surface);
    bool (*isSetUp)(const TessalyDisplaySurfaceBase* surface);
    // Set by the API's initialisation.
    bool (*multisamplingSupported)();

    void (*setupSystemSurface)(TessalyDisplaySurfaceBase* surface);
    void (*releaseSystemSurface)(TessalyDisplaySurfaceBase* surface);
    void (*setupTargetSurface)(TessalyDisplaySurfaceBase* surface);
    void (*releaseTargetSurface)(TessalyDisplaySurfaceBase* surface);
    void (*setupDepthBuffer)(TessalyDisplaySurfaceBase* surface);
    void (*releaseDepthBuffer)(TessalyDisplaySurfaceBase* surface);
    void (*setupEngineSurfaces)(TessalyDisplaySurfaceBase* surface);
    void (*releaseEngineSurfaces)(TessalyDisplaySurfaceBase* surface);

    void (*preparePresent)(TessalyDisplaySurfaceBase* surface);
    void (*present)(TessalyDisplaySurfaceBase* surface);
    void (*beginFrame)(TessalyDisplaySurfaceBase* surface);
    void (*endFrame)(TessalyDisplaySurfaceBase* surface);
};

// Null restores the built-in backend for OpenGL ES and removes the Metal one.
void RegisterDisplaySurfaceBackend(TessalyRenderingAPI api, const DisplaySurfaceBackend* backend);
// The backend of an API (both OpenGL ES ones share one), null when none is registered.
const DisplaySurfaceBackend* DisplaySurfaceBackendFor(TessalyRenderingAPI api);
