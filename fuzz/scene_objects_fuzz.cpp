// Reads mutated scene objects (the binary forms of a game object, a transform and a rect transform
// as a scene file stores them, in both byte orders), then destroys them as unloading a scene does.
// Counts and references come from the data: each read must refuse or take its input without
// touching memory outside what it allocated. Input: 1 byte that picks the class (modulo 3), then the
// object's bytes.
#include <cstddef>
#include <cstdint>

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Transform/RectTransform.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/Transform/TransformModule.h"
#include "fuzz/FuzzLog.h"
#include "fuzz/FuzzObjectRead.h"

namespace sceneobjectsfuzz
{
const ClassTypeRecord* ClassOf(uint8_t selector)
{
    switch (selector % 3)
    {
    case 0:
        return GameObject::GetStaticTypeRecord();
    case 1:
        return Transform::GetStaticTypeRecord();
    default:
        return UI::RectTransform::GetStaticTypeRecord();
    }
}
} // namespace sceneobjectsfuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetCurrentThreadAsMain();
    InitializeMemory();
    InitCleanupRegistry::Global().ExecuteInitializations();
    fuzzlog::DropEngineLog();
    StartModules({&kBaseClassesModule, &kTransformModule});
    GetTypeRegistry().InitializeAllTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace sceneobjectsfuzz;
    if (size < 1)
        return 0;
    const ClassTypeRecord* type = ClassOf(data[0]);
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.assign(data + 1, data + size);
    for (bool swapped : {false, true})
    {
        Object* object = Object::Produce(type, 0, kMemBaseObject, kCreateObjectDefault);
        fuzzobjectread::ReadObject(*object, bytes, swapped);
        Object::DestroyAndFree(object);
    }
    return 0;
}
