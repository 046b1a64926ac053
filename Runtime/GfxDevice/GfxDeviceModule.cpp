#include "Runtime/GfxDevice/GfxDeviceModule.h"

#include "Runtime/GfxDevice/InstancingProperties.h"

#include "Runtime/Core/Containers/EngineCallbacks.h"

void RegisterGfxDeviceModule()
{
    // Registering twice must not run the copy twice.
    EngineCallbacks::Get().readGraphicsCaps.Unregister(&UpdateInstancingSupport);
    EngineCallbacks::Get().readGraphicsCaps.Register(&UpdateInstancingSupport);
}
