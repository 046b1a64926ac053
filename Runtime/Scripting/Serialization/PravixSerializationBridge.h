#pragma once

#include "Runtime/Serialize/Json/Managed/ManagedSerializationBridge.h"

// The JSON module's callbacks for the module callback registry's initialise, second-stage and
// clean-up lists, as the module hands them to the bridge.
struct JsonModuleCallbacks
{
    ModuleCallback initialize = nullptr;
    ModuleCallback setup = nullptr;
    ModuleCallback cleanup = nullptr;
};

// Gives the serialization layer's JSON form what it needs of the managed runtime: the one walk over
// a class's fields, managed objects, strings and arrays, and the class caches its lists join. Installs
// once; answers the JSON module's callbacks, which the scripting module's registration adds to the
// module callback registry.
const JsonModuleCallbacks& InstallPravixSerializationBridge();
