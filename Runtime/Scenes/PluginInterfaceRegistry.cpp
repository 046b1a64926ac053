#include "Runtime/Scenes/PluginInterfaceRegistry.h"

#include <map>

#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Containers/LabelledStlAllocator.h"
#include "Runtime/Scenes/NativePluginRegistry.h"

namespace plugininterfacesdetail
{
struct GUIDOrder
{
    bool operator()(const PluginInterfaceGUID& a, const PluginInterfaceGUID& b) const
    {
        return a.high != b.high ? a.high < b.high : a.low < b.low;
    }
};

using Registry = std::map<PluginInterfaceGUID, void*, GUIDOrder,
                          LabelledStlAllocator<std::pair<const PluginInterfaceGUID, void*>, kMemPermanent>>;

Registry* s_Registry = nullptr;

void* GetInterface(PluginInterfaceGUID guid)
{
    if (s_Registry == nullptr)
        return nullptr;
    const auto found = s_Registry->find(guid);
    return found != s_Registry->end() ? found->second : nullptr;
}

void RegisterInterface(PluginInterfaceGUID guid, void* table)
{
    if (s_Registry != nullptr)
        s_Registry->emplace(guid, table);
}

const PluginInterfaces kInterfaces = {&GetInterface, &RegisterInterface};

PluginGraphicsInterface s_Graphics = {
    []() -> uint32_t { return static_cast<uint32_t>(NativePluginRendererType()); },
    [](void (*callback)(int32_t)) { EngineCallbacks::Get().graphicsDeviceEvent.Register(callback); },
    [](void (*callback)(int32_t)) { EngineCallbacks::Get().graphicsDeviceEvent.Unregister(callback); },
};
} // namespace plugininterfacesdetail

namespace pid = plugininterfacesdetail;

const PluginInterfaces* GetPluginInterfaces()
{
    return pid::s_Registry != nullptr ? &pid::kInterfaces : nullptr;
}

void CreatePluginInterfaceRegistry()
{
    if (pid::s_Registry == nullptr)
        pid::s_Registry = new pid::Registry();
    pid::RegisterInterface(PluginGraphicsInterface::kGUID, &pid::s_Graphics);
}

void RegisterPluginInterfaceByHalves(uint64_t first, uint64_t second, const void* table)
{
    pid::RegisterInterface({first, second}, const_cast<void*>(table));
}

void DestroyPluginInterfaceRegistry()
{
    delete pid::s_Registry;
    pid::s_Registry = nullptr;
}
