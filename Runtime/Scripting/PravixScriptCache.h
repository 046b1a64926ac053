#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Pravix/ScriptingTypes.h"

class Object;
class ScriptFieldCommandCache;

// What a script class is fit for; the negative values say why it cannot be used.
enum ScriptType : int32_t
{
    kScriptTypeNoClass = -7,
    kScriptTypeGeneric = -6,
    kScriptTypeInterface = -5,
    kScriptTypeAbstract = -4,
    kScriptTypeClassNotFound = -3,
    kScriptTypeWrongBaseClass = -2,
    kScriptTypeNotInitialized = -1,
    kScriptTypeBehaviour = 0,
    kScriptTypeScriptableObject = 1,
};

// The fixed method slots of a script class; the registered messages follow them.
enum ScriptMethodSlot : int32_t
{
    kUpdateSlot = 0,
    kLateUpdateSlot = 1,
    kFixedUpdateSlot = 2,
    kAwakeSlot = 3,
    kInternalAwakeSlot = 4,
    kStartSlot = 5,
    kMainSlot = 6,
    kOnRenderObjectSlot = 7,
    kOnEnableSlot = 8,
    kOnDisableSlot = 9,
    kOnDisableInternalSlot = 10,
    kStartOrCoroutineSlot = 11,
    kMainOrCoroutineSlot = 12,
    kOnRenderImageSlot = 13,
    kOnDrawGizmosSlot = 14,
    kOnGUISlot = 15,
    kOnValidateSlot = 16,
    kOnSerializeNetworkViewSlot = 17,
    kOnNetworkInstantiateSlot = 18,
    kOnDestroySlot = 19,
    kOnAudioFilterReadSlot = 20,
    kOnDidApplyAnimationPropertiesSlot = 21,
    // OnStateEnter to OnStateMachineExit, named and checked by the animation module.
    kFirstAnimationStateSlot = 22,
    kLastAnimationStateSlot = 28,
    kFixedScriptMethodSlotCount = 29,
};

// Checks a method found for a slot: the handle to keep, or an empty one after reporting why not.
using ScriptMethodValidator = ManagedMethodHandle (*)(ManagedMethodHandle method, ManagedClassHandle klass,
                                                      Object* context);
// The networking module's hook for instance methods that carry the RPC attribute.
using ScriptRPCMethodCallback = void (*)(const char* methodName, uint8_t handleFlag);

// The shared record of one script class: its verdict, its execution order and the methods the engine
// calls, found once per class. Immutable after the build except for the execution order. Its count
// changes by atomic adds only, from the main and the loading thread.
class PravixScriptCache
{
public:
    PravixScriptCache(const PravixScriptCache&) = delete;
    PravixScriptCache& operator=(const PravixScriptCache&) = delete;

    // A new record holding one reference.
    static PravixScriptCache* Build(ManagedClassHandle klass, Object* context, int32_t executionOrder);

    void Retain() { m_ReferenceCount.fetch_add(1, std::memory_order_relaxed); }
    // Drops a reference; when only the scripting manager's registry would be left holding it, the
    // registry lets go too and the record is freed.
    void Release();
    // Drops a reference that no registry entry stands for.
    void ReleaseUnregistered();

    int32_t GetReferenceCount() const { return m_ReferenceCount.load(std::memory_order_acquire); }
    ManagedClassHandle GetClass() const { return m_Class; }
    ManagedClassHandle GetKeyClass() const { return m_KeyClass; }
    ScriptType GetScriptType() const { return m_ScriptType; }
    const ManagedMethodHandle* GetMethods() const { return m_Methods.data(); }
    size_t GetMethodCount() const { return m_Methods.size(); }
    ManagedMethodHandle GetMethod(size_t slot) const
    {
        return slot < m_Methods.size() ? m_Methods[slot] : ManagedMethodHandle();
    }
    int32_t GetExecutionOrder() const { return m_ExecutionOrder.load(std::memory_order_relaxed); }
    void SetExecutionOrder(int32_t order) { m_ExecutionOrder.store(order, std::memory_order_relaxed); }
    bool IsStateMachine() const { return m_IsStateMachine; }
    bool IsSharedBetweenAnimators() const { return m_IsSharedBetweenAnimators; }
    // The class's script-field command lists, built on the first transfer; null until then.
    ScriptFieldCommandCache* GetFieldCommandCache() const { return m_FieldCommands.load(std::memory_order_acquire); }
    // Installs the cache unless another thread did first; answers the installed one.
    ScriptFieldCommandCache* PublishFieldCommandCache(ScriptFieldCommandCache* cache);

private:
    PravixScriptCache(ManagedClassHandle klass, int32_t executionOrder);
    ~PravixScriptCache();
    void FillMethods(Object* context);

    std::atomic<int32_t> m_ReferenceCount{1};
    ManagedClassHandle m_Class;
    std::vector<ManagedMethodHandle> m_Methods;
    ScriptType m_ScriptType = kScriptTypeNotInitialized;
    ManagedClassHandle m_KeyClass;
    bool m_IsStateMachine = false;
    bool m_IsSharedBetweenAnimators = false;
    std::atomic<int32_t> m_ExecutionOrder;
    std::atomic<ScriptFieldCommandCache*> m_FieldCommands{nullptr};
};

// The class's registered record, or a new one, registered when a scripting manager exists; either way
// with one reference for the caller. A non-zero order replaces the record's execution order.
PravixScriptCache* GetOrBuildScriptCache(ManagedClassHandle klass, Object* context, int32_t executionOrder);

// Names a fixed slot (the animation module names 22 to 28 at start-up) and gives it a validator.
void RegisterScriptMessageSlot(int32_t slot, ScriptMethodValidator validator, const char* name);
// The method name a fixed slot looks up; null for a slot nobody has named.
const char* ScriptMessageSlotName(int32_t slot);
void SetRPCMethodCallback(ScriptRPCMethodCallback callback);

// True when the method takes exactly the expected parameters (each the expected class, one of its
// bases, or System.Object); otherwise reports the script error and answers false.
bool ReportScriptMethodError(ManagedMethodHandle method, ManagedClassHandle klass, const ManagedClassHandle* expected,
                             int32_t expectedCount, Object* context);

// The text behaviours report for a script type; empty for the usable types.
std::string ScriptCacheErrorMessage(int32_t scriptType, const char* scriptName);

// The hash that picks a method name's bucket while a class's methods are collected.
uint32_t ScriptMethodNameHash(const char* name);
