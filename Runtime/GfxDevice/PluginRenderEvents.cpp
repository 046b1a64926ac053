#include "Runtime/GfxDevice/PluginRenderEvents.h"

namespace
{
PluginRenderEventList s_PluginRenderEvents = nullptr;
}

void RegisterPluginRenderEventList(PluginRenderEventList list)
{
    s_PluginRenderEvents = list;
}

PluginRenderEventList RegisteredPluginRenderEventList()
{
    return s_PluginRenderEvents;
}
