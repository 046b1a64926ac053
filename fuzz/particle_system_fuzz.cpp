// Reads mutated particle system objects in both byte orders: the main settings and the 21 modules, each
// followed by its clamps, then writes what the read took and runs the stepped simulation of a playing
// system over what the clamps left. Curve key counts and the sub-emitter list's length come from the
// data: each read must refuse or take its input without touching memory outside what it allocated,
// and no setting a read accepts may stall or break the step loop. Input: the system's stored bytes.
#include <cstddef>
#include <cstdint>

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "fuzz/FuzzLog.h"
#include "fuzz/FuzzObjectRead.h"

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
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.assign(data, data + size);
    for (bool swapped : {false, true})
    {
        auto* system = static_cast<ParticleSystem*>(
            Object::Produce(ParticleSystem::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        fuzzobjectread::ReadObject(*system, bytes, swapped);
        fuzzobjectread::WriteObject(*system);
        system->GetState().playState = kParticleSystemPlaying;
        system->RunSimulation(kParticleSimulateVariableSteps, 0, 0.5f, ParticleStepSettings());
        Object::DestroyAndFree(system);
    }
    return 0;
}
