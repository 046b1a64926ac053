#include "Runtime/Settings/RuntimeInitializeOnLoadManager.h"

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"

namespace runtimeinitializedetail
{
// The first scene of the run; no request of scripts loads with the mode that runs the methods too.
constexpr int kFirstSceneLoadMode = 2;
constexpr int kInitialLoadMode = 4;

RuntimeInitializeOnLoadManager::MethodRunner s_Runner = nullptr;

void RunPhase(int loadMode, bool before)
{
    if (loadMode != kFirstSceneLoadMode && loadMode != kInitialLoadMode)
        return;
    if (RuntimeInitializeOnLoadManager* manager = GetRuntimeInitializeOnLoadManager())
        manager->ExecuteInitializeOnLoad(before);
}

void BeforeAwakeCallback(SceneHandle, LoadSceneOperationData*, int loadMode)
{
    RunPhase(loadMode, true);
}

void AfterAwakeCallback(SceneHandle, LoadSceneOperationData*, int loadMode)
{
    RunPhase(loadMode, false);
}

void InitializeClass()
{
    EngineCallbacks::Get().integratingScene.Register(&BeforeAwakeCallback);
    EngineCallbacks::Get().integratedScene.Register(&AfterAwakeCallback);
}

void CleanupClass()
{
    EngineCallbacks::Get().integratingScene.Unregister(&BeforeAwakeCallback);
    EngineCallbacks::Get().integratedScene.Unregister(&AfterAwakeCallback);
}

template <class Container> bool IsIndexIn(int32_t index, const Container& container)
{
    return index >= 0 && static_cast<size_t>(index) < container.size();
}
} // namespace runtimeinitializedetail

ClassTypeRecord RuntimeInitializeOnLoadManager::s_TypeRecord;

void RuntimeInitializeOnLoadManager::RegisterObjectClass()
{
    ClassRegistration registration = MakeClassRegistration<RuntimeInitializeOnLoadManager>(
        &GlobalGameManager::s_TypeRecord, kClassID, "RuntimeInitializeOnLoadManager", "", false);
    registration.staticInitialize = &runtimeinitializedetail::InitializeClass;
    registration.staticCleanup = &runtimeinitializedetail::CleanupClass;
    GetTypeRegistry().RegisterClass(registration);
}

void RuntimeInitializeOnLoadManager::SetMethodRunner(MethodRunner runner)
{
    runtimeinitializedetail::s_Runner = runner;
}

RuntimeInitializeOnLoadManager::RuntimeInitializeOnLoadManager(MemLabel label, ObjectCreationMode creationMode)
    : GlobalGameManager(label, creationMode), m_BeforeTessalyMethodExecutionOrders(kMemManager),
      m_AfterTessalyMethodExecutionOrders(kMemManager), m_BeforeMethodExecutionOrders(kMemManager),
      m_AfterMethodExecutionOrders(kMemManager)
{
}

// No references: the remap pass has nothing to visit.
template <class TransferFunction> void RuntimeInitializeOnLoadManager::Transfer(TransferFunction& transfer)
{
    if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        transfer.SetFieldVersion(kTransferVersion);
        transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
        transfer.Transfer(m_NamespaceNames, "m_NamespaceNames");
        transfer.Align();
        transfer.Transfer(m_ClassInfos, "m_ClassInfos");
        transfer.Align();
        transfer.Transfer(m_ClassMethodInfos, "m_ClassMethodInfos");
        transfer.Align();
        transfer.Transfer(m_BeforeTessalyMethodExecutionOrders, "m_BeforeTessalyMethodExecutionOrders");
        transfer.Transfer(m_AfterTessalyMethodExecutionOrders, "m_AfterTessalyMethodExecutionOrders");
        transfer.Transfer(m_BeforeMethodExecutionOrders, "m_BeforeMethodExecutionOrders");
        transfer.Transfer(m_AfterMethodExecutionOrders, "m_AfterMethodExecutionOrders");
        transfer.Align();
    }
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(RuntimeInitializeOnLoadManager)

void RuntimeInitializeOnLoadManager::ExecuteInitializeOnLoad(bool before)
{
    ExecuteMethods(before ? m_BeforeTessalyMethodExecutionOrders : m_AfterTessalyMethodExecutionOrders);
    ExecuteMethods(before ? m_BeforeMethodExecutionOrders : m_AfterMethodExecutionOrders);
}

void RuntimeInitializeOnLoadManager::ExecuteMethods(const dynamic_array<int32_t>& orders)
{
    using runtimeinitializedetail::IsIndexIn;
    // A method may change the manager; the walk goes over what was listed when it began.
    const dynamic_array<int32_t> copy(orders);
    for (int32_t order : copy)
    {
        if (!IsIndexIn(order, m_ClassMethodInfos) ||
            !IsIndexIn(m_ClassMethodInfos[static_cast<size_t>(order)].m_ClassIndex, m_ClassInfos))
        {
            ErrorString(
                FormatToString("Run-on-load method %d does not name a stored method and class; it is skipped.", order)
                    .c_str());
            continue;
        }
        const RuntimeInitializeMethodInfo& method = m_ClassMethodInfos[static_cast<size_t>(order)];
        const RuntimeInitializeClassInfo& info = m_ClassInfos[static_cast<size_t>(method.m_ClassIndex)];
        if (!IsIndexIn(info.m_AssemblyNameIndex, m_AssemblyNames) ||
            !IsIndexIn(info.m_NamespaceIndex, m_NamespaceNames))
        {
            ErrorString(
                FormatToString("Run-on-load class %d does not name a stored assembly and namespace; it is skipped.",
                               method.m_ClassIndex)
                    .c_str());
            continue;
        }
        if (runtimeinitializedetail::s_Runner != nullptr)
            runtimeinitializedetail::s_Runner(m_AssemblyNames[static_cast<size_t>(info.m_AssemblyNameIndex)].c_str(),
                                              m_NamespaceNames[static_cast<size_t>(info.m_NamespaceIndex)].c_str(),
                                              info.m_ClassName.c_str(), method.m_MethodName.c_str());
    }
}

RuntimeInitializeOnLoadManager* GetRuntimeInitializeOnLoadManager()
{
    return static_cast<RuntimeInitializeOnLoadManager*>(GameManagerByIndex(kRuntimeInitializeOnLoadManager));
}
