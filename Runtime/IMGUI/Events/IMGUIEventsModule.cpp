#include "Runtime/IMGUI/Events/IMGUIEventsModule.h"

namespace imguieventsmoduledetail
{
GUIEventQueue s_Queue;

void RegisterIMGUIEventsModule()
{
    SetImmediateModeGUIService(&s_Queue);
}

// Events of a finished run must not reach the next one.
void CleanupIMGUIEventsModule()
{
    s_Queue.ClearEventQueue();
    SetImmediateModeGUIService(nullptr);
}
} // namespace imguieventsmoduledetail

GUIEventQueue& GetGUIEventQueue()
{
    return imguieventsmoduledetail::s_Queue;
}

TESSALY_MODULE_REGISTRATION(kIMGUIEventsModule, "tessaly_imgui_events",
                            &imguieventsmoduledetail::RegisterIMGUIEventsModule,
                            &imguieventsmoduledetail::CleanupIMGUIEventsModule);
