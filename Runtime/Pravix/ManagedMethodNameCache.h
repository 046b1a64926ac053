#pragma once
#include "Runtime/Pravix/ScriptingTypes.h"

// The method a call by name reaches on a script class (SendMessage and the like): an instance method
// of any parameter count, in the class or an ancestor. Each (class, name) is looked up in the runtime
// once between clearings; a miss is kept too. The cache lives from engine initialisation to clean-up
// and is emptied after a full scene unload. Main thread only.
ManagedMethodHandle GetMethodCached(ManagedClassHandle klass, const char* name);
void ClearMethodNameCache();
