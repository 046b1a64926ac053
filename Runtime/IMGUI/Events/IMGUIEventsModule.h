#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"
#include "Runtime/IMGUI/Events/GUIEventQueue.h"

// The process's GUI event queue, which the module makes the player loop's immediate-mode GUI service.
GUIEventQueue& GetGUIEventQueue();
extern const ModuleRegistration kIMGUIEventsModule;
