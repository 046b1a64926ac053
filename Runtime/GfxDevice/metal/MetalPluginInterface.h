#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

namespace mtl
{
class CommandBuffer;
class Device;
class RenderCommandEncoder;
class Texture;
} // namespace mtl

// The interface native plug-ins reach the Metal device through, registered under its 128-bit id (the two
// halves in this order in memory). Every function runs on the thread that executes device commands.
struct MetalPluginInterface
{
    static constexpr uint64_t kIdFirst = 0x992c8eaea95811e5ULL;
    static constexpr uint64_t kIdSecond = 0x9a62c4b5b9876117ULL;

    // This platform hands over no framework bundle: always null.
    void* (*metalBundle)();
    mtl::Device* (*metalDevice)();
    mtl::CommandBuffer* (*currentCommandBuffer)();
    // Null outside a render pass; never begins one.
    mtl::RenderCommandEncoder* (*currentCommandEncoder)();
    // Ends the pass; the next draw begins a new one.
    void (*endCurrentCommandEncoder)();
    // The device's record behind a surface handle of the main device.
    RenderSurfaceBase* (*renderSurfaceRecord)(RenderSurfaceBase* surface);
    mtl::Texture* (*surfaceTexture)(RenderSurfaceBase* surface);
    // Null for depth surfaces.
    mtl::Texture* (*surfaceResolveTexture)(RenderSurfaceBase* surface);
    // Null for colour surfaces.
    mtl::Texture* (*surfaceStencilTexture)(RenderSurfaceBase* surface);
};

const MetalPluginInterface& GetMetalPluginInterface();

// The native plug-in interface registry: register (id halves, table). The plug-in loader provides it; none
// is built yet, so until one is set the table is only reachable through GetMetalPluginInterface.
using PluginInterfaceRegisterFunction = void (*)(uint64_t idFirst, uint64_t idSecond, const void* table);
void SetPluginInterfaceRegistry(PluginInterfaceRegisterFunction registerInterface);
// Registers the table when a registry is set; called once the device exists.
void RegisterMetalPluginInterface();
