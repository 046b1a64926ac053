// Reads mutated settings managers in both byte orders through their stored form, then writes each
// again: the graphics, player, quality, start-up method, tag, time and input managers, whose lists,
// names and counts come from the data. Each read must refuse or take its input without touching memory
// outside what it allocated. The build settings are left out: data of an older version than the player
// reads ends the process, as it must. Input: one byte choosing the class, then the object's stored
// bytes.
#include <cstddef>
#include <cstdint>

#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Settings/RuntimeInitializeOnLoadManager.h"
#include "Runtime/Time/TimeManager.h"
#include "fuzz/FuzzLog.h"
#include "fuzz/FuzzObjectRead.h"
#include "fuzz/FuzzStoredObjectClasses.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetCurrentThreadAsMain();
    InitializeMemory();
    InitCleanupRegistry::Global().ExecuteInitializations();
    fuzzlog::DropEngineLog();
    StartLinkedModules();
    GetTypeRegistry().InitializeAllTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzstoredobjects::ReadChosenClass<GraphicsSettings, PlayerSettings, QualitySettings,
                                              RuntimeInitializeOnLoadManager, TagManager, TimeManager, InputManager>(
        data, size);
}
