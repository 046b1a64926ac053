#include "Runtime/IMGUI/Events/IMGUIEventsModule.h"

namespace imguieventsmoduledetail
{
GUIEventProcessor s_Processor;

void RegisterIMGUIEventsModule()
{
    SetImmediateModeGUIService(&s_Processor);
}

// Events of a finished run must not reach the next one.
void CleanupIMGUIEventsModule()
{
    s_Processor.ClearEventQueue();
    SetImmediateModeGUIService(nullptr);
}
} // namespace imguieventsmoduledetail

GUIEventProcessor& GetGUIEventProcessor()
{
    return imguieventsmoduledetail::s_Processor;
}

TESSALY_MODULE_REGISTRATION(tessaly_imgui_events, &imguieventsmoduledetail::RegisterIMGUIEventsModule,
                            &imguieventsmoduledetail::CleanupIMGUIEventsModule);
