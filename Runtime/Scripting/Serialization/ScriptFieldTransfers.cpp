#include "Runtime/Scripting/Serialization/ScriptFieldTransfers.h"

#include "Runtime/Scripting/PravixScriptCache.h"
#include "Runtime/Scripting/Serialization/ScriptFieldCommandBuilder.h"
#include "Runtime/Scripting/Serialization/ScriptFieldCommandCache.h"
#include "Runtime/Scripting/Serialization/ScriptFieldRoutines.h"

namespace scriptfieldroutines
{
void RunCommands(const ScriptFieldCommand* commands, size_t count, const ScriptObjectCursor& cursor, void* transfer)
{
    for (size_t i = 0; i < count; i += 1 + commands[i].nestedCount)
        commands[i].executor(commands[i], cursor, transfer);
}

const char* ElementTypeName(const ScriptFieldCommand& command)
{
    ManagedClassHandle klass = command.field.isArrayOrList ? ScriptElementClass(command) : ScriptFieldClass(command);
    return klass != nullptr ? ManagedClassGetName(klass) : "Generic Pravix";
}

std::string ReferenceTypeName(ManagedClassHandle klass)
{
    return std::string("PPtr<$") + (klass != nullptr ? ManagedClassGetName(klass) : "") + ">";
}
} // namespace scriptfieldroutines

namespace
{
using namespace scriptfieldroutines;
namespace values = scriptfieldvalues;

template <class TransferFunction> constexpr ScriptFieldRoutineTable MakeRoutines(bool referencesOnly)
{
    ScriptFieldRoutineTable r;
    r.referencesOnly = referencesOnly;
    r.field[kScriptFieldGUIStyle] = &WrappedField<TransferFunction, values::GUIStyleValue>;
    r.array[kScriptFieldGUIStyle] = &WrappedArray<TransferFunction, values::GUIStyleValue>;
    r.field[kScriptFieldReference] = &ReferenceField<TransferFunction>;
    r.array[kScriptFieldReference] = &ReferenceArray<TransferFunction>;
    r.nestedClass = &NestedClass<TransferFunction>;
    r.arrayOfClass = &ArrayOfClass<TransferFunction>;
    r.callback = &SerializationCallback<TransferFunction>;
    if (referencesOnly)
        return r;
    const auto values = [&r]<class T>(ScriptFieldKind kind, T*)
    {
        r.field[kind] = &ValueField<TransferFunction, T>;
        r.array[kind] = &ValueArray<TransferFunction, T>;
    };
    values(kScriptFieldSInt8, static_cast<int8_t*>(nullptr));
    values(kScriptFieldUInt8, static_cast<uint8_t*>(nullptr));
    values(kScriptFieldSInt16, static_cast<int16_t*>(nullptr));
    values(kScriptFieldUInt16, static_cast<uint16_t*>(nullptr));
    values(kScriptFieldInt32, static_cast<int32_t*>(nullptr));
    values(kScriptFieldUInt32, static_cast<uint32_t*>(nullptr));
    values(kScriptFieldSInt64, static_cast<int64_t*>(nullptr));
    values(kScriptFieldUInt64, static_cast<uint64_t*>(nullptr));
    values(kScriptFieldFloat, static_cast<float*>(nullptr));
    values(kScriptFieldDouble, static_cast<double*>(nullptr));
    values(kScriptFieldVector3, static_cast<values::Vector3*>(nullptr));
    values(kScriptFieldVector2, static_cast<values::Vector2*>(nullptr));
    values(kScriptFieldVector4, static_cast<values::Vector4*>(nullptr));
    values(kScriptFieldRect, static_cast<values::Rect*>(nullptr));
    values(kScriptFieldQuaternion, static_cast<values::Quaternion*>(nullptr));
    values(kScriptFieldMatrix4x4, static_cast<values::Matrix4x4*>(nullptr));
    values(kScriptFieldBounds, static_cast<values::Bounds*>(nullptr));
    values(kScriptFieldColor, static_cast<values::Color*>(nullptr));
    values(kScriptFieldColor32, static_cast<values::Color32*>(nullptr));
    values(kScriptFieldLayerMask, static_cast<values::LayerMask*>(nullptr));
    r.field[kScriptFieldString] = &StringField<TransferFunction>;
    r.array[kScriptFieldString] = &StringArray<TransferFunction>;
    r.field[kScriptFieldAnimationCurve] = &WrappedField<TransferFunction, values::AnimationCurveValue>;
    r.array[kScriptFieldAnimationCurve] = &WrappedArray<TransferFunction, values::AnimationCurveValue>;
    r.field[kScriptFieldGradient] = &WrappedField<TransferFunction, values::GradientValue>;
    r.array[kScriptFieldGradient] = &WrappedArray<TransferFunction, values::GradientValue>;
    r.field[kScriptFieldRectOffset] = &WrappedField<TransferFunction, values::RectOffsetValue>;
    r.array[kScriptFieldRectOffset] = &WrappedArray<TransferFunction, values::RectOffsetValue>;
    return r;
}

constexpr ScriptFieldRoutineTable kReadRoutines = MakeRoutines<ReadTransfer>(false);
constexpr ScriptFieldRoutineTable kReadSwappedRoutines = MakeRoutines<ReadSwappedTransfer>(false);
constexpr ScriptFieldRoutineTable kWriteRoutines = MakeRoutines<WriteTransfer>(false);
constexpr ScriptFieldRoutineTable kSafeReadRoutines = MakeRoutines<SafeReadTransfer>(false);
constexpr ScriptFieldRoutineTable kTypeTreeRoutines = MakeRoutines<TypeTreeTransfer>(false);
constexpr ScriptFieldRoutineTable kRemapRoutines = MakeRoutines<PPtrRemapVisitor>(true);

template <class TransferFunction>
void RunEntry(TransferFunction& transfer, uint16_t key, ManagedObjectPtr instance, ManagedClassHandle klass,
              PravixScriptCache* record)
{
    if (instance == nullptr || klass == nullptr)
        return;
    const ScriptObjectCursor cursor{reinterpret_cast<uint8_t*>(instance), false};
    if (const ScriptFieldCommandList* list = GetScriptFieldCommandList(record, key))
    {
        RunCommands(list->data(), list->size(), cursor, &transfer);
        return;
    }
    ScriptFieldCommandList list(kMemDynamicArray);
    bool depthWarningIssued = false;
    BuildScriptFieldCommandList(klass, *GetBuiltInScriptFieldRoutines(key), list, depthWarningIssued);
    RunCommands(list.data(), list.size(), cursor, &transfer);
}
} // namespace

const ScriptFieldRoutineTable* GetBuiltInScriptFieldRoutines(uint16_t key)
{
    switch (key)
    {
    case kReadCommandList:
        return &kReadRoutines;
    case kReadSwappedCommandList:
        return &kReadSwappedRoutines;
    case kWriteCommandList:
        return &kWriteRoutines;
    case kSafeReadCommandList:
        return &kSafeReadRoutines;
    case kTypeTreeCommandList:
        return &kTypeTreeRoutines;
    case kRemapCommandList:
        return &kRemapRoutines;
    default:
        return nullptr;
    }
}

void TransferScriptFieldsWrite(WriteTransfer& transfer, ManagedObjectPtr instance, ManagedClassHandle klass,
                               PravixScriptCache* record)
{
    RunEntry(transfer, kWriteCommandList, instance, klass, record);
}

void TransferScriptFieldsRead(ReadTransfer& transfer, ManagedObjectPtr instance, ManagedClassHandle klass,
                              PravixScriptCache* record)
{
    // A class read before has its plan; the first read builds the class's cache through its list.
    const ScriptFieldCommandCache* cache = record != nullptr ? record->GetFieldCommandCache() : nullptr;
    const ScriptFieldReadPlan* plan = cache != nullptr ? cache->GetReadPlan() : nullptr;
    if (plan != nullptr && instance != nullptr && klass != nullptr)
        plan->Run(transfer, instance);
    else
        RunEntry(transfer, kReadCommandList, instance, klass, record);
}

void RemapScriptFieldReferences(PPtrRemapVisitor& transfer, ManagedObjectPtr instance, ManagedClassHandle klass,
                                PravixScriptCache* record)
{
    RunEntry(transfer, kRemapCommandList, instance, klass, record);
}

void BuildScriptFieldTypeTree(TypeTreeTransfer& transfer, ManagedObjectPtr instance, ManagedClassHandle klass,
                              PravixScriptCache* record)
{
    RunEntry(transfer, kTypeTreeCommandList, instance, klass, record);
}

void TransferScriptFieldsSafeRead(SafeReadTransfer& transfer, ManagedObjectPtr instance, ManagedClassHandle klass,
                                  PravixScriptCache* record)
{
    RunEntry(transfer, kSafeReadCommandList, instance, klass, record);
}

void TransferScriptFieldsReadSwapped(ReadSwappedTransfer& transfer, ManagedObjectPtr instance, ManagedClassHandle klass,
                                     PravixScriptCache* record)
{
    RunEntry(transfer, kReadSwappedCommandList, instance, klass, record);
}
