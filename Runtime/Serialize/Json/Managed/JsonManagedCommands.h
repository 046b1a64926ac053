#pragma once
#include "Runtime/Serialize/Json/Managed/ManagedSerializationBridge.h"

// The JSON module's command lists for script objects: kind 8 writes an object's serialized fields
// with a JsonWriteTransfer, kind 9 reads them from a JsonReadTransfer. Lists are built once per class
// cache by the scripting bridge through the registered builders; all class-dependent decisions are
// taken while building.

// Registers the module's three callbacks: the initialise callback registers both builders, the
// clean-up callback removes them. The scripting bridge's registration calls it.
void RegisterJsonModuleCallbacks(ManagedSerializationBridge& bridge);

void BuildJsonWriteCommandList(ScriptingClassPtr klass, ScriptFieldCommandCache* cache, bool& depthMessageLogged);
void BuildJsonReadCommandList(ScriptingClassPtr klass, ScriptFieldCommandCache* cache, bool& depthMessageLogged);

// Runs a run of commands over a container; a group runs the commands that follow it.
// transfer is the JsonWriteTransfer (kind 8) or JsonReadTransfer (kind 9) the list was built for.
void RunJsonCommands(const ScriptFieldCommand* commands, size_t count, const ScriptObjectCursor& container,
                     void* transfer);
