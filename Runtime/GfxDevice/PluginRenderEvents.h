#pragma once
#include "Runtime/GfxDevice/GfxDevice.h"

// Native plug-ins' render-event callbacks in registration order; the plug-in module registers its list
// (none is registered in this build: there is no native plug-in loader yet).
using PluginRenderEventList = const GfxDevice::PluginCallback* (*)(int* count);
void RegisterPluginRenderEventList(PluginRenderEventList list);
// Null while nobody has registered a list.
PluginRenderEventList RegisteredPluginRenderEventList();
