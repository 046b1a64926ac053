#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class Behaviour;
class Object;

// Where a script behaviour's "OnRenderImage" joins the image filters of the camera on its game object.
// The scripting module gives the behaviour and its call, so the camera needs no scripting; the call gets
// the filter's source and destination render textures. Main thread only.
class ScriptImageFilterHost
{
public:
    using Callback = void (*)(Behaviour* behaviour, Object* source, Object* destination);

    virtual ~ScriptImageFilterHost() = default;

    // Nothing when the behaviour's game object has no camera; a filter already added is replaced.
    virtual void AddImageFilter(Behaviour& behaviour, Callback callback, bool transformsToLDR, bool afterOpaque) = 0;
    virtual void RemoveImageFilter(Behaviour& behaviour, Callback callback) = 0;
};

// Filled by the camera module's unit; without it no behaviour hears "OnRenderImage".
inline void SetScriptImageFilterHost(ScriptImageFilterHost* host)
{
    ModuleServiceSlot<ScriptImageFilterHost>::Set(host);
}
inline ScriptImageFilterHost* GetScriptImageFilterHost()
{
    return ModuleServiceSlot<ScriptImageFilterHost>::Get();
}
