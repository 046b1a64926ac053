#pragma once
#include "Runtime/Core/Containers/CallbackList.h"

// What modules above the device redo when a device starts: resources they keep on the device must be
// made again, then caches built from them dropped. Run, in that order, at every device's start, after
// the device-event sink. Main thread.
struct GraphicsCallbackLists
{
    FixedCallbackList<> recreateDeviceResources;
    FixedCallbackList<> flushDependentCaches;

    static GraphicsCallbackLists& Get();
};
