#pragma once
#include "Runtime/Core/Modules/ModuleRegistration.h"
#include "Runtime/IMGUI/Events/GUIEventProcessor.h"

// The process's GUI events and behaviours, which the module makes the immediate-mode GUI service.
GUIEventProcessor& GetGUIEventProcessor();
