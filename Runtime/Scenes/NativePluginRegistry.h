#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// The list through which the engine calls native plug-ins: graphics device start and stop, render
// events from the device's command stream, and the audio effects they define. It also keeps the
// renderer type the plug-in interface reports. No loader adds plug-ins yet, so the list stays empty
// and device events reach only the engine's own graphics-device-event callbacks. The list is filled
// before the graphics device starts and never changes while it runs, so nothing locks it.
struct NativePluginRecord
{
    using GraphicsDeviceEventFunction = void (*)(void* device, int32_t rendererType, int32_t eventType);
    using RenderEventFunction = void (*)(int32_t eventID);
    // Points its argument at the plug-in's definition array and answers their number.
    using AudioEffectDefinitionsFunction = int32_t (*)(void** definitions);

    // Absent entries are null and passed over.
    GraphicsDeviceEventFunction graphicsDeviceEvent = nullptr;
    RenderEventFunction renderEvent = nullptr;
    AudioEffectDefinitionsFunction audioEffectDefinitions = nullptr;
};

// What a plug-in loader calls for each plug-in it loads.
void AddNativePlugin(const NativePluginRecord& record);
int32_t NativePluginCount();
// What engine shut-down runs: the list empties and the renderer type is the one before a device start,
// so that an engine started again in the process neither calls unloaded plug-ins nor reports a stale type.
void ClearNativePlugins();

// Device start (event 0) records the renderer type; then the engine's graphics-device-event callbacks
// run, then every plug-in's device-event function, each in registration order.
void NotifyPluginsGraphicsDeviceEvent(void* device, int32_t rendererType, GraphicsDeviceEventType eventType);
// 4 until the first device start.
int32_t NativePluginRendererType();

// 0 for an index outside the list or a plug-in without audio effects.
int64_t GetPluginAudioEffectDefinitions(int32_t index, void** definitions);

// Render events reach the plug-ins through the graphics device, which brackets each call with its
// native-plug-in hooks; this hands it the list.
void RegisterNativePluginRenderEvents();
// The concrete devices announce their start and end through the graphics device module; this makes the
// announcements reach the list.
void RegisterNativePluginDeviceEvents();
