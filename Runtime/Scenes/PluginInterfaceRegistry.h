#pragma once
#include <cstdint>

// The 128-bit name of an interface that native plug-ins and the engine exchange; ordered by the high
// half, then the low one.
struct PluginInterfaceGUID
{
    uint64_t high;
    uint64_t low;
};

// The record a plug-in is handed to find interfaces by name and to offer its own.
struct PluginInterfaces
{
    // The registered table, or null.
    void* (*GetInterface)(PluginInterfaceGUID guid);
    // The first registration of a name stays; later ones are dropped.
    void (*RegisterInterface)(PluginInterfaceGUID guid, void* table);
};

// The engine's graphics interface: the renderer kind the device reported at its start, and its device
// events, delivered through the engine's graphics-device-event callbacks.
struct PluginGraphicsInterface
{
    static constexpr PluginInterfaceGUID kGUID = {0x54455353414C5947ULL, 0x4752415048494353ULL};

    uint32_t (*GetRenderer)();
    void (*RegisterDeviceEventCallback)(void (*callback)(int32_t eventType));
    // Removes the first entry of the callback only.
    void (*UnregisterDeviceEventCallback)(void (*callback)(int32_t eventType));
};

// Null until the registry exists, from the scenes module's start to its clean-up.
const PluginInterfaces* GetPluginInterfaces();
// Makes the empty registry and registers the graphics interface in it; the clean-up frees it.
void CreatePluginInterfaceRegistry();
void DestroyPluginInterfaceRegistry();
// Registration by the name's two halves, the high one first, as the graphics devices register their own
// tables; nothing before the registry exists.
void RegisterPluginInterfaceByHalves(uint64_t first, uint64_t second, const void* table);
