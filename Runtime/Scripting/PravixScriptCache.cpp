#include "Runtime/Scripting/PravixScriptCache.h"

#include <array>
#include <cstring>
#include <unordered_map>

#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Core/Utilities/Hash.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedClassLookup.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/ManagedAttributeQueries.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/Serialization/ScriptFieldCommandCache.h"

namespace scriptcachedetail
{
constexpr const char* kReportFile = "Runtime/Pravix/PravixScriptCache";
constexpr uint32_t kScriptErrorMode = kLogScriptCompileError | kLogMessage;
constexpr uint32_t kNameHashSeed = 0xD00DD00D;
constexpr int32_t kNameTableSize = 30;

// Slots 22 to 29 stay empty until a module names them.
std::array<std::atomic<const char*>, kNameTableSize> s_SlotNames = {
    "Update",
    "LateUpdate",
    "FixedUpdate",
    "Awake",
    "__internalAwake",
    "Start",
    "Main",
    "OnRenderObject",
    "OnEnable",
    "OnDisable",
    "OnDisableINTERNAL",
    "Start",
    "Main",
    "OnRenderImage",
    "OnDrawGizmos",
    "OnGUI",
    "OnValidate",
    "OnSerializeNetworkView",
    "OnNetworkInstantiate",
    "OnDestroy",
    "OnAudioFilterRead",
    "OnDidApplyAnimationProperties",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};
std::array<std::atomic<ScriptMethodValidator>, kNameTableSize> s_SlotValidators = {};
std::atomic<ScriptRPCMethodCallback> s_RPCCallback{nullptr};

int32_t ContextID(Object* context)
{
    return context != nullptr ? context->GetInstanceID() : 0;
}

int32_t ManagerID()
{
    ScriptingManager* manager = ScriptingManagerInstance();
    return manager != nullptr ? manager->GetInstanceID() : 0;
}

void ReportScriptError(const std::string& text, int line, Object* context)
{
    ReportMessage(text.c_str(), 0, kReportFile, line, kScriptErrorMode, ContextID(context), ManagerID());
}

ManagedClassHandle ParameterClass(ManagedMethodHandle method, int32_t index)
{
    return ManagedClassFromType(ManagedMethodGetParameterType(method, index));
}

// The instance methods of a class by name. The hash only picks the bucket: two names whose hashes
// collide must keep their own methods, so every match compares the names themselves.
class MethodsByName
{
public:
    void Put(const char* name, ManagedMethodHandle method)
    {
        auto range = m_Entries.equal_range(ScriptMethodNameHash(name));
        for (auto it = range.first; it != range.second; ++it)
        {
            if (std::strcmp(it->second.name, name) == 0)
            {
                it->second.method = method;
                return;
            }
        }
        m_Entries.emplace(ScriptMethodNameHash(name), Entry{name, method});
    }

    ManagedMethodHandle Find(const char* name) const
    {
        auto range = m_Entries.equal_range(ScriptMethodNameHash(name));
        for (auto it = range.first; it != range.second; ++it)
        {
            if (std::strcmp(it->second.name, name) == 0)
                return it->second.method;
        }
        return ManagedMethodHandle();
    }

private:
    struct Entry
    {
        const char* name;
        ManagedMethodHandle method;
    };
    std::unordered_multimap<uint32_t, Entry> m_Entries;
};

ManagedMethodHandle ValidateWith(ManagedMethodHandle method, ManagedClassHandle klass, Object* context,
                                 std::initializer_list<ManagedClassHandle> expected)
{
    return ReportScriptMethodError(method, klass, expected.begin(), static_cast<int32_t>(expected.size()), context)
               ? method
               : ManagedMethodHandle();
}

ManagedMethodHandle ValidateOnRenderImage(ManagedMethodHandle method, ManagedClassHandle klass, Object* context)
{
    const EngineManagedTypeTable& engine = GetEngineManagedTypeTable();
    return ValidateWith(method, klass, context, {engine.renderTexture, engine.renderTexture});
}

ManagedMethodHandle ValidateOnSerializeNetworkView(ManagedMethodHandle method, ManagedClassHandle klass,
                                                   Object* context)
{
    const EngineManagedTypeTable& engine = GetEngineManagedTypeTable();
    if (ManagedMethodParameterCount(method) == 1)
        return ValidateWith(method, klass, context, {engine.bitStream});
    return ValidateWith(method, klass, context, {engine.bitStream, engine.networkMessageInfo});
}

ManagedMethodHandle ValidateOnNetworkInstantiate(ManagedMethodHandle method, ManagedClassHandle klass, Object* context)
{
    return ValidateWith(method, klass, context, {GetEngineManagedTypeTable().networkMessageInfo});
}

ManagedMethodHandle ValidateOnAudioFilterRead(ManagedMethodHandle method, ManagedClassHandle klass, Object* context)
{
    ScriptingManager* manager = ScriptingManagerInstance();
    const CommonManagedClasses common = manager != nullptr ? manager->GetCommonClasses() : CommonManagedClasses();
    return ValidateWith(method, klass, context, {common.singleArray, common.int32});
}

struct BuiltinValidators
{
    BuiltinValidators()
    {
        s_SlotValidators[kOnRenderImageSlot] = &ValidateOnRenderImage;
        s_SlotValidators[kOnSerializeNetworkViewSlot] = &ValidateOnSerializeNetworkView;
        s_SlotValidators[kOnNetworkInstantiateSlot] = &ValidateOnNetworkInstantiate;
        s_SlotValidators[kOnAudioFilterReadSlot] = &ValidateOnAudioFilterRead;
    }
};
const BuiltinValidators s_BuiltinValidators;

bool IsEnumeratorReturn(ManagedMethodHandle method)
{
    ScriptingManager* manager = ScriptingManagerInstance();
    ManagedClassHandle enumerator = manager != nullptr ? manager->GetCommonClasses().iEnumerator : nullptr;
    return enumerator != nullptr && ManagedClassFromType(ManagedMethodGetReturnType(method)) == enumerator;
}

// The fixed slots' checks: parameters are refused unless a validator decides, and coroutines are
// refused except where a slot keeps or silently drops them.
ManagedMethodHandle CheckFixedSlot(int32_t slot, const char* slotName, ManagedMethodHandle method,
                                   ManagedClassHandle klass, Object* context)
{
    if (ScriptMethodValidator validator = s_SlotValidators[static_cast<size_t>(slot)].load())
        return validator(method, klass, context);
    if (ManagedMethodParameterCount(method) > 0)
    {
        ReportScriptError(std::string("Script error (") + ManagedClassGetName(klass) + "): " + slotName +
                              "() can not take parameters.",
                          472, context);
        return ManagedMethodHandle();
    }
    if (!IsEnumeratorReturn(method))
        return method;
    if (slot == kStartSlot || slot == kMainSlot)
        return ManagedMethodHandle();
    if (slot == kStartOrCoroutineSlot || slot == kMainOrCoroutineSlot)
        return method;
    ReportScriptError(std::string("Script error (") + ManagedClassGetName(klass) + "): " + slotName +
                          "() can not be a coroutine.",
                      482, context);
    return ManagedMethodHandle();
}

bool AcceptsMessageParameter(const MessageDef& message, ManagedClassHandle parameter)
{
    const ClassTypeRecord* type = message.parameterType;
    const char* typeName = message.scriptParameterTypeName != nullptr ? message.scriptParameterTypeName : type->name;
    if (std::strcmp(type->name, "PravixObject") == 0)
        return true;
    if (parameter == nullptr)
        return false;
    if (parameter == FindManagedClassInImage("TessalyEngine.dll", "TessalyEngine", typeName))
        return true;
    ScriptingManager* manager = ScriptingManagerInstance();
    if (manager != nullptr && parameter == manager->GetCommonClasses().systemObject)
        return true;
    if (type->classID >= TypeRegistry::kFirstNonObjectClassID)
        return manager != nullptr && manager->NativeTypeForClass(parameter) == type;
    const ClassTypeRecord* engineType = GetEngineTypeForManagedClass(parameter);
    return engineType != nullptr && IsDerivedFrom(*type, *engineType);
}

ManagedMethodHandle CheckMessage(const MessageDef& message, ManagedMethodHandle method, ManagedClassHandle klass,
                                 Object* context)
{
    if (std::strcmp(message.name, "OnLevelWasLoaded") == 0)
    {
        const std::string text = FormatToString(
            "%s was found on %s\n%s", message.name, ManagedClassGetName(klass),
            "This message has been deprecated and will be removed in a later version of Tessaly.\nAdd a delegate to "
            "SceneManager.sceneLoaded instead to get notifications after scene loading has completed");
        ReportMessage(text.c_str(), 0, "", 0, kLogScriptingWarning, ContextID(context));
    }
    const int32_t count = ManagedMethodParameterCount(method);
    if (count == 0)
        return method;
    const std::string prefix = std::string("Script error: ") + message.name + "\n";
    if (count >= 2)
    {
        ReportScriptError(prefix + "The message must have 0 or 1 parameters.\nThe message will be ignored.", 180,
                          context);
        return ManagedMethodHandle();
    }
    if (message.parameterType == nullptr)
    {
        ReportScriptError(prefix + "The message may not have any parameters.\nThe message will be ignored.", 193,
                          context);
        return ManagedMethodHandle();
    }
    if (AcceptsMessageParameter(message, ParameterClass(method, 0)))
        return method;
    ReportScriptError(prefix + "This message parameter has to be of type: " + message.parameterType->name +
                          "\nThe message will be ignored.",
                      249, context);
    return ManagedMethodHandle();
}
} // namespace scriptcachedetail

uint32_t ScriptMethodNameHash(const char* name)
{
    return MurmurHash2A(name, std::strlen(name), scriptcachedetail::kNameHashSeed);
}

PravixScriptCache::PravixScriptCache(ManagedClassHandle klass, int32_t executionOrder)
    : m_Class(klass), m_KeyClass(klass), m_ExecutionOrder(executionOrder)
{
}

PravixScriptCache* PravixScriptCache::Build(ManagedClassHandle klass, Object* context, int32_t executionOrder)
{
    PravixScriptCache* cache = new PravixScriptCache(klass, executionOrder);
    if (klass == nullptr)
    {
        cache->m_ScriptType = kScriptTypeNoClass;
        return cache;
    }
    if (ManagedClassIsAbstract(klass))
    {
        cache->m_ScriptType = kScriptTypeAbstract;
        return cache;
    }
    if (ManagedClassIsGeneric(klass) || ManagedClassIsInflated(klass))
    {
        cache->m_ScriptType = kScriptTypeGeneric;
        return cache;
    }
    const EngineManagedTypeTable& engine = GetEngineManagedTypeTable();
    if (ManagedClassIsSubclassOf(klass, engine.pravixBehaviour))
        cache->m_ScriptType = kScriptTypeBehaviour;
    else if (ManagedClassIsSubclassOf(klass, engine.scriptableObject))
        cache->m_ScriptType = kScriptTypeScriptableObject;
    else
    {
        cache->m_ScriptType = kScriptTypeWrongBaseClass;
        return cache;
    }
    cache->FillMethods(context);
    if (cache->GetExecutionOrder() == 0)
        cache->SetExecutionOrder(GetDefaultExecutionOrderFor(klass));
    cache->m_IsStateMachine =
        engine.stateMachineBehaviour != nullptr && ManagedClassIsSubclassOf(klass, engine.stateMachineBehaviour);
    cache->m_IsSharedBetweenAnimators = engine.sharedBetweenAnimatorsAttribute != nullptr &&
                                        ManagedClassHasAttribute(klass, engine.sharedBetweenAnimatorsAttribute);
    return cache;
}

void PravixScriptCache::FillMethods(Object* context)
{
    using namespace scriptcachedetail;
    const MessageRegistry& messages = GetMessageRegistry();
    m_Methods.assign(kFixedScriptMethodSlotCount + static_cast<size_t>(messages.GetMessageCount()),
                     ManagedMethodHandle());

    dynamic_array<ManagedMethodHandle> collected(kMemTempAlloc);
    ManagedClassHandle engineObject = GetEngineManagedTypeTable().object;
    for (ManagedClassHandle klass = m_Class; klass != nullptr; klass = ManagedClassGetParent(klass))
    {
        ManagedClassGetMethods(klass, collected);
        if (klass == engineObject)
            break;
    }
    // Back to front, so a derived class's declaration and a class's first overload win.
    MethodsByName byName;
    for (size_t i = collected.size(); i-- > 0;)
    {
        if (ManagedMethodIsInstance(collected[i]))
            byName.Put(ManagedMethodGetName(collected[i]), collected[i]);
    }

    for (int32_t slot = 0; slot < kFixedScriptMethodSlotCount; slot++)
    {
        const char* name = s_SlotNames[static_cast<size_t>(slot)].load();
        if (name == nullptr)
            continue;
        if (ManagedMethodHandle method = byName.Find(name))
            m_Methods[static_cast<size_t>(slot)] = CheckFixedSlot(slot, name, method, m_Class, context);
    }
    for (int32_t id = 0; id < messages.GetMessageCount(); id++)
    {
        const MessageDef message = messages.MessageRecordAt(id);
        if ((message.options & kSendToScripts) == 0)
            continue;
        if (ManagedMethodHandle method = byName.Find(message.name))
            m_Methods[kFixedScriptMethodSlotCount + static_cast<size_t>(id)] =
                CheckMessage(message, method, m_Class, context);
    }

    ScriptRPCMethodCallback rpc = s_RPCCallback.load();
    ManagedClassHandle rpcAttribute = GetEngineManagedTypeTable().rpc;
    if (rpc != nullptr && rpcAttribute != nullptr)
    {
        for (ManagedMethodHandle method : collected)
        {
            if (ManagedMethodIsInstance(method) && ManagedMethodHasAttribute(method, rpcAttribute))
                rpc(ManagedMethodGetName(method), method.isInstance);
        }
    }
}

PravixScriptCache::~PravixScriptCache()
{
    DestroyScriptFieldCommandCache(m_FieldCommands.load(std::memory_order_acquire));
}

ScriptFieldCommandCache* PravixScriptCache::PublishFieldCommandCache(ScriptFieldCommandCache* cache)
{
    ScriptFieldCommandCache* expected = nullptr;
    if (m_FieldCommands.compare_exchange_strong(expected, cache, std::memory_order_acq_rel))
        return cache;
    return expected;
}

void PravixScriptCache::Release()
{
    // Read before the count drops: another thread may free the record right after.
    ManagedClassHandle key = m_KeyClass;
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
        delete this;
        return;
    }
    if (ScriptingManager* manager = ScriptingManagerInstance())
        manager->ReleaseScriptCacheEntry(key, this);
}

void PravixScriptCache::ReleaseUnregistered()
{
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

PravixScriptCache* GetOrBuildScriptCache(ManagedClassHandle klass, Object* context, int32_t executionOrder)
{
    ScriptingManager* manager = ScriptingManagerInstance();
    PravixScriptCache* cache = manager != nullptr ? manager->RetainRegisteredScriptCache(klass) : nullptr;
    if (cache != nullptr)
    {
        if (executionOrder != 0)
            cache->SetExecutionOrder(executionOrder);
        return cache;
    }
    PravixScriptCache* built = PravixScriptCache::Build(klass, context, executionOrder);
    if (manager == nullptr)
        return built;
    cache = manager->RegisterScriptCache(built);
    if (cache != built)
    {
        // Another thread registered the class first; its record serves both.
        built->ReleaseUnregistered();
        if (executionOrder != 0)
            cache->SetExecutionOrder(executionOrder);
    }
    return cache;
}

void RegisterScriptMessageSlot(int32_t slot, ScriptMethodValidator validator, const char* name)
{
    if (slot < 0 || slot >= scriptcachedetail::kNameTableSize)
        return;
    scriptcachedetail::s_SlotNames[static_cast<size_t>(slot)].store(name);
    scriptcachedetail::s_SlotValidators[static_cast<size_t>(slot)].store(validator);
}

const char* ScriptMessageSlotName(int32_t slot)
{
    if (slot < 0 || slot >= scriptcachedetail::kNameTableSize)
        return nullptr;
    return scriptcachedetail::s_SlotNames[static_cast<size_t>(slot)].load();
}

void SetRPCMethodCallback(ScriptRPCMethodCallback callback)
{
    scriptcachedetail::s_RPCCallback.store(callback);
}

bool ReportScriptMethodError(ManagedMethodHandle method, ManagedClassHandle klass, const ManagedClassHandle* expected,
                             int32_t expectedCount, Object* context)
{
    using namespace scriptcachedetail;
    ScriptingManager* manager = ScriptingManagerInstance();
    ManagedClassHandle systemObject = manager != nullptr ? manager->GetCommonClasses().systemObject : nullptr;
    const int32_t count = ManagedMethodParameterCount(method);
    bool fits = count == expectedCount;
    for (int32_t i = 0; fits && i < count; i++)
    {
        ManagedClassHandle parameter = ParameterClass(method, i);
        fits = parameter != nullptr && (parameter == systemObject ||
                                        (expected[i] != nullptr && ManagedClassIsSubclassOf(expected[i], parameter)));
    }
    if (fits)
        return true;
    const char* className = ManagedClassGetName(klass);
    const char* methodName = ManagedMethodGetName(method);
    if (count != expectedCount)
    {
        ReportScriptError(FormatToString("Script error (%s): %s.\n", className, methodName) +
                              FormatToString("%sThe function must have exactly %i parameters.\n%s", "", expectedCount,
                                             "The function will be ignored."),
                          90, context);
        return false;
    }
    std::string text = FormatToString("Script error(%s): %s.\n", className, methodName) +
                       "The function parameters have to be of type: ";
    for (int32_t i = 0; i < expectedCount; i++)
    {
        text += expected[i] != nullptr ? ManagedClassGetName(expected[i]) : "";
        text += i + 1 < expectedCount ? " and " : ".";
    }
    ReportScriptError(text + "\nThe function will be ignored.", 119, context);
    return false;
}

std::string ScriptCacheErrorMessage(int32_t scriptType, const char* scriptName)
{
    const char* name = scriptName != nullptr && scriptName[0] != '\0' ? scriptName : "Unknown";
    switch (scriptType)
    {
    case kScriptTypeNoClass:
        return "The referenced script on this Behaviour is missing!";
    case kScriptTypeGeneric:
        return FormatToString("The class named '%s' is generic. Generic PravixBehaviours are not supported!", name);
    case kScriptTypeInterface:
        return FormatToString("The class named '%s' is an interface. The script can't be an interface!", name);
    case kScriptTypeAbstract:
        return FormatToString("The class named '%s' is abstract. The script class can't be abstract!", name);
    case kScriptTypeClassNotFound:
        return FormatToString("The class named '%s' does not exist!", name);
    case kScriptTypeWrongBaseClass:
        return FormatToString("The class named '%s' is not derived from PravixBehaviour or ScriptableObject!", name);
    case kScriptTypeNotInitialized:
        return FormatToString("The class named '%s' is not yet initialized!", name);
    default:
        return std::string();
    }
}
