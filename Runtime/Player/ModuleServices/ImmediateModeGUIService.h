#pragma once

// What the player loop needs of the immediate-mode GUI module: its event queue, cleared at the end of
// every frame. Without one registered there is no queue to clear. Main thread only.
class ImmediateModeGUIService
{
public:
    virtual ~ImmediateModeGUIService() = default;

    virtual void ClearEventQueue() = 0;
};

// Filled by the immediate-mode GUI module's unit once it has an event queue; it holds only styles yet.
void SetImmediateModeGUIService(ImmediateModeGUIService* service);
ImmediateModeGUIService* GetImmediateModeGUIService();
