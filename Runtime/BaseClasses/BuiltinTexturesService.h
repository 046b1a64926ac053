#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// How the render settings' class initialisation has the engine's built-in textures made: the graphics
// module, above the render settings, fills the hook at start-up; null (no texture classes) makes none.
// Main thread only.
using CreateBuiltinTexturesHook = void (*)();
struct CreateBuiltinTextures;

inline void SetCreateBuiltinTexturesHook(CreateBuiltinTexturesHook hook)
{
    ModuleServiceSlot<CreateBuiltinTextures, CreateBuiltinTexturesHook>::Set(hook);
}
inline CreateBuiltinTexturesHook GetCreateBuiltinTexturesHook()
{
    return ModuleServiceSlot<CreateBuiltinTextures, CreateBuiltinTexturesHook>::Get();
}
