#pragma once
#include <cstdint>

#include "Runtime/Pravix/ScriptingTypes.h"
#include "Runtime/Serialize/Assets/TextAsset.h"
#include "Runtime/Transfer/Hash128.h"

class PravixScriptCache;

// A script asset: names one managed class by assembly, namespace and class name, and holds a
// reference to that class's shared cache. Main thread, and the loading thread while it reads.
class PravixScript : public TextAsset
{
    TESSALY_DECLARE_OBJECT_CLASS(PravixScript)

public:
    static constexpr int32_t kClassID = 115;
    static constexpr int kTransferVersion = 4;

    PravixScript(MemLabel label, ObjectCreationMode creationMode) : TextAsset(label, creationMode) {}
    ~PravixScript() override;

    static const char* GetTypeString() { return "PravixScript"; }

    void CleanupBeforeDestroy() override;
    // Builds the cache unless the mode says the load was threaded; PostLoadPrepare builds it then.
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void PostLoadPrepare() override;

    const EngineString& GetScriptClassName() const override { return m_ClassName; }
    EngineString GetFullClassName() const;
    const EngineString& GetNamespace() const { return m_Namespace; }
    const EngineString& GetAssemblyName() const { return m_AssemblyName; }
    bool IsEditorScript() const { return m_IsEditorScript; }
    int32_t GetExecutionOrder() const { return m_ExecutionOrder; }
    void SetExecutionOrder(int32_t order) { m_ExecutionOrder = order; }
    void SetClassName(const char* assemblyName, const char* nameSpace, const char* className);

    ManagedClassHandle GetScriptClass() const;
    // The cache's script type; -1 without a cache.
    int32_t GetScriptType() const;
    PravixScriptCache* GetScriptCache() const { return m_Cache; }

    // Looks the class up again and takes its cache in place of the current one.
    void RebuildCache();
    void ReleaseCache();

    // After "m_Name": "m_ExecutionOrder", "m_PropertiesHash", "m_ClassName", "m_Namespace",
    // "m_AssemblyName", "m_IsEditorScript". Data of version 1 names the assembly by its identifier.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

private:
    void SetCache(ManagedClassHandle klass);
    void ConvertAssemblyIdentifier(const EngineString& identifier);

    int32_t m_ExecutionOrder = 0;
    Hash128 m_PropertiesHash;
    PravixScriptCache* m_Cache = nullptr;
    EngineString m_ClassName;
    EngineString m_Namespace;
    EngineString m_AssemblyName;
    bool m_IsEditorScript = false;
};

// A script for a class that has none loaded (AddComponent by type); listed with the scripting
// manager's scripts and awoken.
PravixScript* CreatePravixScriptForClass(ManagedClassHandle klass);
