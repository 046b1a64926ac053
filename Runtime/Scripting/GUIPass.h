#pragma once
#include <cstdint>

#include "Runtime/Pravix/ScriptingTypes.h"

// One behaviour's OnGUI for one GUI event, bracketed as the managed GUI expects: the master event made
// current for the event's display, the pass begun with the behaviour's id and layout flag, and ended; an
// exception the pass does not take as its quiet exit is logged. Without the managed GUI's methods the
// OnGUI runs alone. Main thread.
void RunGUIPass(ManagedObjectPtr instance, ManagedMethodHandle onGUI, int32_t instanceID, int32_t displayIndex,
                bool useLayout);
