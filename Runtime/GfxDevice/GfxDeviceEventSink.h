#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// A concrete device's start and end reach the engine's device-event callbacks and the native plug-ins
// through the plug-in list above this module, which registers the sink; without one nobody hears them.
using GfxDeviceEventSink = void (*)(void* nativeDevice, int32_t rendererType, GraphicsDeviceEventType event);
void RegisterGfxDeviceEventSink(GfxDeviceEventSink sink);
// nativeDevice is the device's API object where it has one (null on OpenGL ES).
void NotifyGfxDeviceEvent(void* nativeDevice, GfxDeviceRenderer renderer, GraphicsDeviceEventType event);
