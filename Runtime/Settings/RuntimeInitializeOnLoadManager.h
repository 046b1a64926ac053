#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"

// A class that owns run-on-load methods.
struct RuntimeInitializeClassInfo
{
    int32_t m_AssemblyNameIndex = 0;
    int32_t m_NamespaceIndex = 0;
    EngineString m_ClassName;
    int32_t m_NumOfMethods = 0;
    int32_t m_MethodIndex = 0;
    bool m_IsTessalyClass = false;

    static const char* GetTypeString() { return "ClassInfo"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_AssemblyNameIndex, "m_AssemblyNameIndex");
        transfer.Transfer(m_NamespaceIndex, "m_NamespaceIndex");
        transfer.Align();
        transfer.Transfer(m_ClassName, "m_ClassName");
        transfer.Transfer(m_NumOfMethods, "m_NumOfMethods");
        transfer.Transfer(m_MethodIndex, "m_MethodIndex");
        transfer.Align();
        transfer.Transfer(m_IsTessalyClass, "m_IsTessalyClass");
        transfer.Align();
    }
};

struct RuntimeInitializeMethodInfo
{
    int32_t m_ClassIndex = 0;
    EngineString m_MethodName;
    int32_t m_OrderNumber = 0;

    static const char* GetTypeString() { return "ClassMethodInfo"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ClassIndex, "m_ClassIndex");
        transfer.Transfer(m_MethodName, "m_MethodName");
        transfer.Transfer(m_OrderNumber, "m_OrderNumber");
        transfer.Align();
    }
};

// The static managed methods that run when the first scene loads, before its objects awake and after.
// The list comes from the build; the scripting layer installs how a method is found and invoked.
// Manager table index 19. Main thread.
class RuntimeInitializeOnLoadManager : public GlobalGameManager
{
    TESSALY_DECLARE_OBJECT_CLASS(RuntimeInitializeOnLoadManager)

public:
    static constexpr int32_t kClassID = 300;
    static constexpr int kTransferVersion = 1;

    // Finds the static method by assembly, namespace, class and method name (in the class or a base)
    // and invokes it without arguments; a method that is not found is passed over.
    using MethodRunner = void (*)(const char* assemblyName, const char* nameSpace, const char* className,
                                  const char* methodName);
    static void SetMethodRunner(MethodRunner runner);

    RuntimeInitializeOnLoadManager(MemLabel label, ObjectCreationMode creationMode);

    // The engine's methods of the phase, then the game's.
    void ExecuteInitializeOnLoad(bool before);
    // Runs the methods of the order values in turn, from a copy of the list. Entries whose indices lie
    // outside the stored tables are reported and skipped.
    void ExecuteMethods(const dynamic_array<int32_t>& orders);

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    std::vector<EngineString> m_AssemblyNames;
    std::vector<EngineString> m_NamespaceNames;
    std::vector<RuntimeInitializeClassInfo> m_ClassInfos;
    std::vector<RuntimeInitializeMethodInfo> m_ClassMethodInfos;
    dynamic_array<int32_t> m_BeforeTessalyMethodExecutionOrders;
    dynamic_array<int32_t> m_AfterTessalyMethodExecutionOrders;
    dynamic_array<int32_t> m_BeforeMethodExecutionOrders;
    dynamic_array<int32_t> m_AfterMethodExecutionOrders;
};

// The loaded run-on-load manager, or null.
RuntimeInitializeOnLoadManager* GetRuntimeInitializeOnLoadManager();
