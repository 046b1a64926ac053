#include "Runtime/Scenes/NativePluginRegistry.h"

#include <vector>

#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceEventSink.h"
#include "Runtime/GfxDevice/PluginRenderEvents.h"

namespace nativepluginsdetail
{
constexpr int32_t kRendererTypeBeforeDeviceStart = 4;

struct NativePluginList
{
    std::vector<NativePluginRecord> records;
    // The render-event functions in list order, null where a plug-in has none, as the device reads them.
    std::vector<GfxDevice::PluginCallback> renderEvents;
    int32_t rendererType = kRendererTypeBeforeDeviceStart;
};

NativePluginList& Plugins()
{
    static NativePluginList s_List;
    return s_List;
}

const GfxDevice::PluginCallback* RenderEvents(int* count)
{
    const NativePluginList& list = Plugins();
    *count = static_cast<int>(list.renderEvents.size());
    return list.renderEvents.data();
}

void Cleanup(void*)
{
    ClearNativePlugins();
}

const InitCleanupRegistration s_Registration(nullptr, &Cleanup, 0);
} // namespace nativepluginsdetail

void AddNativePlugin(const NativePluginRecord& record)
{
    nativepluginsdetail::NativePluginList& list = nativepluginsdetail::Plugins();
    list.records.push_back(record);
    list.renderEvents.push_back(record.renderEvent);
}

void ClearNativePlugins()
{
    nativepluginsdetail::NativePluginList& list = nativepluginsdetail::Plugins();
    list.records.clear();
    list.renderEvents.clear();
    list.rendererType = nativepluginsdetail::kRendererTypeBeforeDeviceStart;
}

int32_t NativePluginCount()
{
    return static_cast<int32_t>(nativepluginsdetail::Plugins().records.size());
}

void NotifyPluginsGraphicsDeviceEvent(void* device, int32_t rendererType, GraphicsDeviceEventType eventType)
{
    nativepluginsdetail::NativePluginList& list = nativepluginsdetail::Plugins();
    if (eventType == kGraphicsDeviceInitialize)
        list.rendererType = rendererType;
    EngineCallbacks::Get().graphicsDeviceEvent.Invoke(eventType);
    for (const NativePluginRecord& record : list.records)
    {
        if (record.graphicsDeviceEvent != nullptr)
            record.graphicsDeviceEvent(device, rendererType, eventType);
    }
}

int32_t NativePluginRendererType()
{
    return nativepluginsdetail::Plugins().rendererType;
}

int64_t GetPluginAudioEffectDefinitions(int32_t index, void** definitions)
{
    const std::vector<NativePluginRecord>& records = nativepluginsdetail::Plugins().records;
    if (index < 0 || static_cast<size_t>(index) >= records.size() ||
        records[static_cast<size_t>(index)].audioEffectDefinitions == nullptr)
        return 0;
    return records[static_cast<size_t>(index)].audioEffectDefinitions(definitions);
}

void RegisterNativePluginRenderEvents()
{
    RegisterPluginRenderEventList(&nativepluginsdetail::RenderEvents);
}

void RegisterNativePluginDeviceEvents()
{
    RegisterGfxDeviceEventSink(&NotifyPluginsGraphicsDeviceEvent);
}
