// Reads mutated bytes as a script component's stored data: the component's own fields, then the
// fields of its managed instance, whose class has a field of each kind the script-field backends
// store (numbers, a string, arrays, a list, a nested class, an array of classes, a vector, a
// reference). Each input goes through the plain, the byte-swapped and the checked read against the
// class's own type tree. Counts and strings in the data must be refused or read without touching
// memory outside what was allocated, and without allocating more than the data can hold.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "Runtime/Core/Modules/LinkedModules.h"
#include "fuzz/FuzzLog.h"

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/List.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScript.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Transfer/MemoryCacheReader.h"
#include "Runtime/Transfer/ReadSwappedTransfer.h"
#include "Runtime/Transfer/ReadTransfer.h"
#include "Runtime/Transfer/SafeReadTransfer.h"
#include "Runtime/Transfer/TypeTreeTransfer.h"

namespace scriptfieldfuzz
{
class EngineObject : public pravix::Object
{
    PRAVIX_OBJECT(EngineObject, pravix::Object)
public:
    EngineObject() {}
    void* m_CachedPtr;
};
class Component : public EngineObject
{
    PRAVIX_OBJECT(Component, EngineObject)
public:
    Component() {}
};
class Behaviour : public Component
{
    PRAVIX_OBJECT(Behaviour, Component)
public:
    Behaviour() {}
};
class ScriptBehaviour : public Behaviour
{
    PRAVIX_OBJECT(ScriptBehaviour, Behaviour)
public:
    ScriptBehaviour() {}
};
struct Vector3
{
    PRAVIX_VALUE_TYPE(Vector3)
    float x, y, z;
};
class Cell : public pravix::Object
{
    PRAVIX_OBJECT(Cell, pravix::Object)
public:
    Cell() {}
    int32_t x = 0;
    pravix::Ref<pravix::String> name;
};
class Mixed : public ScriptBehaviour
{
    PRAVIX_OBJECT(Mixed, ScriptBehaviour)
public:
    Mixed() {}
    uint8_t flag = 0;
    int16_t small = 0;
    double precise = 0;
    pravix::Ref<pravix::String> title;
    pravix::Ref<pravix::Array<int32_t>> counts;
    pravix::Ref<pravix::Array<uint8_t>> bytes;
    pravix::Ref<pravix::List<float>> queue;
    pravix::Ref<pravix::Array<pravix::Ref<pravix::String>>> names;
    Vector3 position{};
    pravix::Ref<Cell> cell;
    pravix::Ref<pravix::Array<pravix::Ref<Cell>>> cells;
    pravix::Ref<Component> target;
};
} // namespace scriptfieldfuzz

PRAVIX_DEFINE_CLASS(scriptfieldfuzz::EngineObject, pravix::Object, "TessalyEngine.dll", "TessalyEngine", "Object") {}
PRAVIX_DEFINE_CLASS(scriptfieldfuzz::Component, scriptfieldfuzz::EngineObject, "TessalyEngine.dll", "TessalyEngine",
                    "Component")
{
}
PRAVIX_DEFINE_CLASS(scriptfieldfuzz::Behaviour, scriptfieldfuzz::Component, "TessalyEngine.dll", "TessalyEngine",
                    "Behaviour")
{
}
PRAVIX_DEFINE_CLASS(scriptfieldfuzz::ScriptBehaviour, scriptfieldfuzz::Behaviour, "TessalyEngine.dll", "TessalyEngine",
                    "PravixBehaviour")
{
}
PRAVIX_DEFINE_VALUE_TYPE(scriptfieldfuzz::Vector3, "TessalyEngine.dll", "TessalyEngine", "Vector3") {}
PRAVIX_DEFINE_CLASS(scriptfieldfuzz::Cell, pravix::Object, "Game.dll", "Game", "Cell")
{
    c.Flags(pravix::kTypePublic | pravix::kTypeSerializable);
    c.Field("x", &scriptfieldfuzz::Cell::x);
    c.Field("name", &scriptfieldfuzz::Cell::name);
}
PRAVIX_DEFINE_CLASS(scriptfieldfuzz::Mixed, scriptfieldfuzz::ScriptBehaviour, "Game.dll", "Game", "Mixed")
{
    c.Field("flag", &scriptfieldfuzz::Mixed::flag);
    c.Field("small", &scriptfieldfuzz::Mixed::small);
    c.Field("precise", &scriptfieldfuzz::Mixed::precise);
    c.Field("title", &scriptfieldfuzz::Mixed::title);
    c.Field("counts", &scriptfieldfuzz::Mixed::counts);
    c.Field("bytes", &scriptfieldfuzz::Mixed::bytes);
    c.Field("queue", &scriptfieldfuzz::Mixed::queue);
    c.Field("names", &scriptfieldfuzz::Mixed::names);
    c.Field("position", &scriptfieldfuzz::Mixed::position);
    c.Field("cell", &scriptfieldfuzz::Mixed::cell);
    c.Field("cells", &scriptfieldfuzz::Mixed::cells);
    c.Field("target", &scriptfieldfuzz::Mixed::target);
}

namespace scriptfieldfuzz
{
PravixScript* s_Script = nullptr;
TypeTree* s_Tree = nullptr;

PravixBehaviour* NewBehaviour()
{
    Object* object = Object::Produce(PravixBehaviour::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
    PravixBehaviour* behaviour = static_cast<PravixBehaviour*>(object);
    behaviour->ResetToDefaults();
    behaviour->SetScript(s_Script->GetInstanceID(), nullptr);
    return behaviour;
}

// The stored data names this script, so that every input reaches the script's fields.
dynamic_array<uint8_t> WithScriptReference(const uint8_t* data, size_t size, bool swapped)
{
    constexpr size_t kScriptReferenceOffset = 16;
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.assign(data, data + size);
    if (bytes.size() >= kScriptReferenceOffset + 4)
    {
        uint32_t id = static_cast<uint32_t>(s_Script->GetInstanceID());
        if (swapped)
            id = __builtin_bswap32(id);
        std::memcpy(bytes.data() + kScriptReferenceOffset, &id, 4);
    }
    return bytes;
}
} // namespace scriptfieldfuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    using namespace scriptfieldfuzz;
    SetCurrentThreadAsMain();
    InitializeMemory();
    InitCleanupRegistry::Global().ExecuteInitializations();
    fuzzlog::DropEngineLog();
    pravix::InitializeRuntime();
    StartLinkedModules();
    TypeRegistry& registry = GetTypeRegistry();
    registry.InitializeAllTypes();
    GetMessageRegistry().Initialize(&registry, Object::GetStaticTypeRecord());
    InitGameManagerTypes();
    registry.CallStaticInitializers();
    InstallManagedObjectService();
    scriptfieldfuzz::Mixed::StaticClass();
    scriptfieldfuzz::Vector3::StaticClass();
    BuildEngineManagedTypeTable();
    Object* manager = Object::Produce(PravixManager::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
    PravixManager* scripting = static_cast<PravixManager*>(manager);
    scripting->SetAssemblyNames({EngineString("TessalyEngine.dll"), EngineString("Game.dll")});
    SetGameManagerByIndex(kPravixManager, scripting);
    scripting->AwakeAfterLoad(kDidLoadFromCode);
    Object* script = Object::Produce(PravixScript::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
    s_Script = static_cast<PravixScript*>(script);
    s_Script->ResetToDefaults();
    s_Script->SetClassName("Game.dll", "Game", "Mixed");
    s_Script->AwakeAfterLoad(kDidLoadFromCode);
    scripting->AddScript(s_Script->GetInstanceID());
    PravixBehaviour* described = NewBehaviour();
    s_Tree = new TypeTree(kMemTypeTree);
    GenerateTypeTree(*described, *s_Tree, 0);
    Object::DestroyAndFree(described);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace scriptfieldfuzz;
    for (int backend = 0; backend < 3; backend++)
    {
        dynamic_array<uint8_t> bytes = WithScriptReference(data, size, backend == 1);
        MemoryCacheReader reader(bytes);
        PravixBehaviour* behaviour = NewBehaviour();
        if (backend == 0)
        {
            ReadTransfer transfer(0, kMemBaseObject);
            transfer.GetCachedReader().InitRead(reader, 0, bytes.size());
            behaviour->TransferRead(transfer);
            transfer.GetCachedReader().End();
        }
        else if (backend == 1)
        {
            ReadSwappedTransfer transfer(kTransferOptionReadSwapped, kMemBaseObject);
            transfer.GetCachedReader().InitRead(reader, 0, bytes.size());
            behaviour->TransferReadSwapped(transfer);
            transfer.GetCachedReader().End();
        }
        else
        {
            SafeReadTransfer transfer(0, kMemBaseObject);
            transfer.SetStoredType(*s_Tree);
            transfer.InitRead(reader, 0, bytes.size());
            behaviour->TransferSafeRead(transfer);
            transfer.End();
        }
        Object::DestroyAndFree(behaviour);
    }
    return 0;
}
