#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// What the player loop needs of the immediate-mode GUI module: its event queue, cleared at the end of
// every frame. Without one registered there is no queue to clear. Main thread only.
class ImmediateModeGUIService
{
public:
    virtual ~ImmediateModeGUIService() = default;

    virtual void ClearEventQueue() = 0;
};

// Filled by the GUI events module with its event queue.
inline void SetImmediateModeGUIService(ImmediateModeGUIService* service)
{
    ModuleServiceSlot<ImmediateModeGUIService>::Set(service);
}
inline ImmediateModeGUIService* GetImmediateModeGUIService()
{
    return ModuleServiceSlot<ImmediateModeGUIService>::Get();
}
