#include "Runtime/GfxDevice/GfxDeviceModule.h"

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/InstancingProperties.h"

#include "Runtime/Core/Containers/EngineCallbacks.h"

void RegisterGfxDeviceModule()
{
    // Every shader property name resolves against the built-in names, from the first program built on.
    CreateBuiltinParamNames();
    // Registering twice must not run the copy twice.
    EngineCallbacks::Get().readGraphicsCaps.Unregister(&UpdateInstancingSupport);
    EngineCallbacks::Get().readGraphicsCaps.Register(&UpdateInstancingSupport);
}

TESSALY_MODULE_REGISTRATION(tessaly_gfxdevice, &RegisterGfxDeviceModule, nullptr);
