#include "Runtime/Player/Glue/DeferredApplicationEvents.h"

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/MessageDef.h"
#include "Runtime/GameCode/GameObjectUtility.h"

namespace deferredapplicationevents
{
DisplaysUpdatedInvoker s_DisplaysUpdated = nullptr;
bool s_DisplayListChanged = false;
bool s_WillPause = false;
bool s_WillResume = false;

void SendApplicationPause(bool paused)
{
    MessageData data;
    data.type = kOnApplicationPause.parameterType;
    data.value = paused ? 1 : 0;
    SendMessageToAllGameObjects(kOnApplicationPause, &data);
}
} // namespace deferredapplicationevents

void SetDisplaysUpdatedInvoker(DisplaysUpdatedInvoker invoker)
{
    deferredapplicationevents::s_DisplaysUpdated = invoker;
}

void MarkDisplayListChanged()
{
    deferredapplicationevents::s_DisplayListChanged = true;
}

void QueueDeferredApplicationPause(bool paused)
{
    (paused ? deferredapplicationevents::s_WillPause : deferredapplicationevents::s_WillResume) = true;
}

void DeferredApplicationEventsStep()
{
    using namespace deferredapplicationevents;
    if (s_DisplayListChanged)
    {
        if (s_DisplaysUpdated != nullptr)
            s_DisplaysUpdated();
        s_DisplayListChanged = false;
    }
    if (s_WillPause)
    {
        SendApplicationPause(true);
        s_WillPause = false;
    }
    if (s_WillResume)
    {
        SendApplicationPause(false);
        s_WillResume = false;
    }
}
