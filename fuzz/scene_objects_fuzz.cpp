// Reads mutated scene objects (the binary forms of a game object, a transform and a rect transform
// as a scene file stores them, in both byte orders), then destroys them as unloading a scene does.
// Counts and references come from the data: each read must refuse or take its input without
// touching memory outside what it allocated. Input: 1 byte that picks the class (modulo 4), then the
// object's bytes. The fourth kind is a game object of a small level (tools/SceneObjectsFuzzLevel.h),
// whose component references name the level's other objects by instance id: the level is then
// repaired, awakened, played for a few frames and unloaded, as a damaged level file's objects are.
#include <cstddef>
#include <cstdint>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Transform/RectTransform.h"
#include "Runtime/Transform/Transform.h"
#include "fuzz/FuzzLog.h"
#include "fuzz/FuzzObjectRead.h"
#include "tools/SceneObjectsFuzzLevel.h"

namespace sceneobjectsfuzz
{
constexpr uint8_t kLevelGameObject = 3;

const ClassTypeRecord* ClassOf(uint8_t selector)
{
    switch (selector % 4)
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
    sceneobjectsfuzz::StartSceneObjects();
    fuzzlog::DropEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace sceneobjectsfuzz;
    if (size < 1)
        return 0;
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.assign(data + 1, data + size);
    if (data[0] % 4 == kLevelGameObject)
    {
        for (bool swapped : {false, true})
        {
            fuzzobjectread::ReadObject(MakeLevel(), bytes, swapped);
            PlayAndUnloadLevel();
        }
        return 0;
    }
    const ClassTypeRecord* type = ClassOf(data[0]);
    for (bool swapped : {false, true})
    {
        Object* object = Object::Produce(type, 0, kMemBaseObject, kCreateObjectDefault);
        fuzzobjectread::ReadObject(*object, bytes, swapped);
        Object::DestroyAndFree(object);
    }
    return 0;
}
