#include "Runtime/Scripting/Serialization/PravixSerializationBridge.h"

#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Pravix/ManagedStringConversion.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/Serialization/ScriptFieldAccess.h"
#include "Runtime/Scripting/Serialization/ScriptFieldCommandBuilder.h"
#include "Runtime/Scripting/Serialization/ScriptFieldCommandCache.h"
#include "Runtime/Serialize/Json/Managed/JsonManagedCommands.h"

namespace
{
ManagedClassHandle AsClass(ScriptingClassPtr klass)
{
    return static_cast<ManagedClassHandle>(const_cast<void*>(klass));
}

ManagedObjectPtr AsObject(ScriptingObjectPtr object)
{
    return static_cast<ManagedObjectPtr>(object);
}

class PravixSerializationBridge : public ManagedSerializationBridge
{
public:
    const char* ClassGetName(ScriptingClassPtr klass) override { return ManagedClassGetName(AsClass(klass)); }
    size_t ClassGetValueSize(ScriptingClassPtr klass) override
    {
        return static_cast<size_t>(ManagedClassArrayElementSize(AsClass(klass)));
    }
    void BuildScriptFieldCommands(ScriptingClassPtr klass, const ScriptFieldRoutineTable& routines,
                                  ScriptFieldCommandList& list, bool& depthMessageLogged) override
    {
        BuildScriptFieldCommandList(AsClass(klass), routines, list, depthMessageLogged);
    }

    void InvokeMethod(ScriptingMethodPtr method, const ScriptObjectCursor& target) override
    {
        InvokeScriptFieldMethod(method, target);
    }
    ScriptingObjectPtr NewObject(ScriptingClassPtr klass) override { return ManagedObjectNew(AsClass(klass)); }
    ScriptingObjectPtr RunConstructor(ScriptingObjectPtr object) override
    {
        ManagedObjectPtr exception = nullptr;
        ManagedObjectRunConstructorCatching(AsObject(object), &exception);
        return exception;
    }
    void LogManagedException(ScriptingObjectPtr exception) override
    {
        ::LogManagedException(AsObject(exception), 0, nullptr);
    }
    ScriptingObjectPtr GetOrCreateFieldObject(const ScriptFieldData& field,
                                              const ScriptObjectCursor& container) override
    {
        ManagedObjectPtr& slot = *static_cast<ManagedObjectPtr*>(container.FieldAddress(field.offset));
        if (slot == nullptr)
            slot = NewConstructedManagedObject(AsClass(field.fieldClass));
        return slot;
    }
    std::string StringToUTF8(ScriptingObjectPtr string) override
    {
        const EngineString text = ManagedStringToUTF8(AsObject(string));
        return std::string(text.c_str(), text.size());
    }
    ScriptingObjectPtr NewString(const char* text, size_t length) override
    {
        return ManagedStringNewLength(text, length);
    }
    int32_t ObjectInstanceID(ScriptingObjectPtr object) override { return ManagedObjectInstanceID(AsObject(object)); }
    ScriptingObjectPtr WrapperForInstanceID(int32_t instanceID, uint32_t transferFlags) override
    {
        return InstanceIDToManagedObject(instanceID, transferFlags);
    }
    bool ObjectIsInstanceOf(ScriptingObjectPtr object, ScriptingClassPtr klass) override
    {
        return object != nullptr && ManagedClassIsSubclassOf(ManagedObjectGetClass(AsObject(object)), AsClass(klass));
    }
    void* WrapperNativeValue(ScriptingObjectPtr wrapper) override
    {
        return ScriptObjectNativeValue<void>(AsObject(wrapper));
    }

    bool GetArrayField(const ScriptFieldData& field, const ScriptObjectCursor& container, ScriptingObjectPtr& array,
                       int32_t& length) override
    {
        ManagedObjectPtr found = nullptr;
        const bool hasInstance = ScriptArrayAccessor::Get(field, container, found, length);
        array = found;
        return hasInstance;
    }
    void StoreArrayField(const ScriptFieldData& field, const ScriptObjectCursor& container, ScriptingObjectPtr array,
                         int32_t length) override
    {
        ScriptArrayAccessor::Set(field, container, AsObject(array), length);
    }
    ScriptingObjectPtr NewArray(ScriptingClassPtr elementClass, size_t elementSize, int32_t length) override
    {
        return NewManagedArray(AsClass(elementClass), static_cast<int32_t>(elementSize), length);
    }
    int32_t ArrayLength(ScriptingObjectPtr array) override { return ManagedArrayLength(AsObject(array)); }
    void* ArrayElementAddress(ScriptingObjectPtr array, int32_t index, size_t elementSize) override
    {
        return ManagedArrayElementAddress(AsObject(array), index, static_cast<int32_t>(elementSize));
    }
    void ArraySetReference(ScriptingObjectPtr array, int32_t index, ScriptingObjectPtr object) override
    {
        ManagedArraySetReference(AsObject(array), index, AsObject(object));
    }

    void AddCacheEntry(ScriptFieldCommandCache* cache, int16_t kind, ScriptFieldCommandList&& commands) override
    {
        cache->Add(static_cast<uint16_t>(kind), std::move(commands));
    }
    void RegisterCommandListBuilder(CommandListBuilder builder) override { AddScriptFieldBuildHook(builder); }
    void UnregisterCommandListBuilder(CommandListBuilder builder) override { RemoveScriptFieldBuildHook(builder); }
    void RegisterModuleCallback(int list, ModuleCallback callback) override
    {
        ModuleCallback* lists[] = {&m_ModuleCallbacks.initialize, &m_ModuleCallbacks.setup, &m_ModuleCallbacks.cleanup};
        if (list >= 0 && list < 3)
            *lists[list] = callback;
    }

    const JsonModuleCallbacks& ModuleCallbacks() const { return m_ModuleCallbacks; }

private:
    JsonModuleCallbacks m_ModuleCallbacks;
};

PravixSerializationBridge s_Bridge;
} // namespace

const JsonModuleCallbacks& InstallPravixSerializationBridge()
{
    if (GetManagedSerializationBridge() != &s_Bridge)
    {
        SetManagedSerializationBridge(&s_Bridge);
        RegisterJsonModuleCallbacks(s_Bridge);
    }
    return s_Bridge.ModuleCallbacks();
}
