#pragma once
#include <string>

#include "Runtime/Pravix/ScriptingTypes.h"
#include "Runtime/Serialize/Json/Managed/ManagedSerializationBridge.h"

class PravixScript;
struct EngineManagedTypeTable;

// The walk over a managed class's serialized fields that every backend's list comes from: fields of
// the topmost script base class first, each field in declaration order, nested serializable classes
// and arrays of them expanded in place behind their own command.

// What the walk knows of one field while it builds; the enclosing record names the field that holds
// this one, for the depth warning.
struct ScriptFieldInfo
{
    ManagedFieldHandle field = nullptr;
    ManagedClassHandle fieldClass = nullptr;
    ManagedClassHandle declaringClass = nullptr;
    int32_t typeCode = 0;
    uint32_t attributes = 0;
    const char* name = "";
    int depth = 0;
    const ScriptFieldInfo* enclosing = nullptr;
    bool isArrayOrList = false;
    ManagedClassHandle elementClass = nullptr;
    int32_t elementTypeCode = 0;
};

struct ScriptFieldBuilder
{
    ManagedClassHandle klass = nullptr; // the class walked
    ManagedClassHandle scriptClass = nullptr;
    const EngineManagedTypeTable* table = nullptr;
    int depth = 0;
    const ScriptFieldRoutineTable* routines = nullptr;
};

void BuildScriptFieldCommands(const ScriptFieldBuilder& builder, ScriptFieldCommandList& list, bool isBaseClass,
                              const ScriptFieldInfo* enclosing, bool& depthWarningIssued);
// A list for one backend over a script class, from the top.
void BuildScriptFieldCommandList(ManagedClassHandle scriptClass, const ScriptFieldRoutineTable& routines,
                                 ScriptFieldCommandList& list, bool& depthWarningIssued);

// Fills the info of a field of the class walked; true when the field is serialized.
bool InitScriptFieldInfo(ScriptFieldInfo& info, const ScriptFieldInfo* enclosing, ManagedFieldHandle field,
                         ManagedClassHandle klass, const ScriptFieldBuilder& builder, bool& depthWarningIssued);
bool IsSerializableScriptField(const ScriptFieldInfo& info, ManagedClassHandle klass, const ScriptFieldBuilder& builder,
                               bool& depthWarningIssued);
// "Namespace::Class.field", or "Class.field" without a namespace.
std::string ScriptFieldDisplayName(const ScriptFieldInfo& info);
// The element class of an array or core list class, or null when the class is neither.
ManagedClassHandle ScriptArrayElementClass(ManagedClassHandle klass, int32_t typeCode);
bool IsCoreListClass(ManagedClassHandle klass);
// The first listed script whose class is this one (loading scripts as it goes), or null.
PravixScript* FindScriptForClass(ManagedClassHandle klass);
