#include "Runtime/Scripting/PravixScript.h"

#include "Runtime/BaseClasses/NamedObjectTransfer.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Pravix/ManagedClassLookup.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/PravixScriptCache.h"
#include "Runtime/Scripting/ScriptingManager.h"

ClassTypeRecord PravixScript::s_TypeRecord;

void PravixScript::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<PravixScript>(&TextAsset::s_TypeRecord, kClassID, "PravixScript", "", false));
}

PravixScript::~PravixScript()
{
    ReleaseCache();
}

void PravixScript::CleanupBeforeDestroy()
{
    ReleaseCache();
    TextAsset::CleanupBeforeDestroy();
}

void PravixScript::AwakeAfterLoad(AwakeMode awakeMode)
{
    TextAsset::AwakeAfterLoad(awakeMode);
    if ((awakeMode & 2) == 0)
        RebuildCache();
}

void PravixScript::PostLoadPrepare()
{
    RebuildCache();
}

EngineString PravixScript::GetFullClassName() const
{
    if (m_Namespace.empty())
        return m_ClassName;
    EngineString name = m_Namespace;
    name += ".";
    name += m_ClassName;
    return name;
}

void PravixScript::SetClassName(const char* assemblyName, const char* nameSpace, const char* className)
{
    m_AssemblyName = assemblyName;
    m_Namespace = nameSpace;
    m_ClassName = className;
}

ManagedClassHandle PravixScript::GetScriptClass() const
{
    return m_Cache != nullptr ? m_Cache->GetClass() : nullptr;
}

int32_t PravixScript::GetScriptType() const
{
    return m_Cache != nullptr ? m_Cache->GetScriptType() : kScriptTypeNotInitialized;
}

void PravixScript::RebuildCache()
{
    SetCache(FindManagedClassInImage(m_AssemblyName.c_str(), m_Namespace.c_str(), m_ClassName.c_str()));
}

void PravixScript::SetCache(ManagedClassHandle klass)
{
    PravixScriptCache* cache = GetOrBuildScriptCache(klass, this, m_ExecutionOrder);
    ReleaseCache();
    m_Cache = cache;
}

void PravixScript::ReleaseCache()
{
    if (m_Cache == nullptr)
        return;
    PravixScriptCache* cache = m_Cache;
    m_Cache = nullptr;
    cache->Release();
}

void PravixScript::ConvertAssemblyIdentifier(const EngineString& identifier)
{
    if (identifier == "Tessaly Engine Special")
    {
        m_AssemblyName = "TessalyEngine.dll";
        m_Namespace = "TessalyEngine";
    }
    else if (identifier == "Tessaly Editor Special")
    {
        m_AssemblyName = "TessalyEditor.dll";
        m_Namespace = "TessalyEditor";
    }
    else
    {
        m_AssemblyName = "Assembly - ";
        m_AssemblyName += identifier;
        m_AssemblyName += ".dll";
    }
}

template <class TransferFunction> void PravixScript::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        transfer.SetFieldVersion(kTransferVersion);
        constexpr uint32_t kScriptFieldMetaFlags = 16;
        transfer.Transfer(m_ExecutionOrder, "m_ExecutionOrder", kScriptFieldMetaFlags);
        transfer.Transfer(m_PropertiesHash, "m_PropertiesHash", kScriptFieldMetaFlags);
        transfer.Transfer(m_ClassName, "m_ClassName", kScriptFieldMetaFlags);
        transfer.Transfer(m_Namespace, "m_Namespace", kScriptFieldMetaFlags);
        transfer.Transfer(m_AssemblyName, "m_AssemblyName", kScriptFieldMetaFlags);
        if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        {
            if (transfer.IsStoredVersionAtMost(1))
            {
                EngineString identifier;
                transfer.Transfer(identifier, "m_AssemblyIdentifier");
                ConvertAssemblyIdentifier(identifier);
            }
        }
        transfer.Transfer(m_IsEditorScript, "m_IsEditorScript", kMetaCompactForm);
    }
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(PravixScript)

PravixScript* CreatePravixScriptForClass(ManagedClassHandle klass)
{
    Object* object = Object::Produce(PravixScript::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    auto* script = static_cast<PravixScript*>(object);
    script->ResetToDefaults();
    script->SetScriptText(EngineString());
    ManagedImageHandle image = ManagedClassGetImage(klass);
    script->SetClassName(image != nullptr ? ManagedImageGetName(image) : "", ManagedClassGetNamespace(klass),
                         ManagedClassGetName(klass));
    if (ScriptingManager* manager = ScriptingManagerInstance())
        manager->AddScript(script->GetInstanceID());
    script->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return script;
}
