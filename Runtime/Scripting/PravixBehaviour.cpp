#include "Runtime/Scripting/PravixBehaviour.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Modules/IAudio.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GameCode/BehaviourTransfer.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/Coroutines.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/PravixScript.h"
#include "Runtime/Scripting/PravixScriptCache.h"
#include "Runtime/Scripting/ScriptMessages.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/Serialization/ScriptFieldTransfers.h"
#include "Runtime/Transfer/RenamedFieldRegistry.h"

ClassTypeRecord PravixBehaviour::s_TypeRecord;

namespace pravixbehaviourdetail
{
void StaticInitialize()
{
    RegisterRenamedField("GUISkin", "customStyles", "m_CustomStyles");
    RegisterRenamedField("PravixBehaviour", "m_EditorClassIdentifier", "m_ScriptingClassIdentifier");
    RegisterScriptMessageHandlers();
}

PravixScript* LoadedScriptOf(int32_t instanceID)
{
    Object* object = instanceID != 0 ? InstanceIDToObjectThreadSafe(instanceID, 0) : nullptr;
    return object != nullptr && object->IsDerivedFrom(*PravixScript::GetStaticTypeRecord())
               ? static_cast<PravixScript*>(object)
               : nullptr;
}

EngineString FullClassName(ManagedClassHandle klass)
{
    EngineString name = ManagedClassGetNamespace(klass);
    if (!name.empty())
        name += ".";
    name += ManagedClassGetName(klass);
    return name;
}

// The first script the scripting manager keeps whose class matches.
template <class Matches> PravixScript* FindManagerScript(Matches matches)
{
    ScriptingManager* manager = ScriptingManagerInstance();
    if (manager == nullptr)
        return nullptr;
    for (const PPtr<PravixScript>& reference : manager->GetScripts())
    {
        PravixScript* script = LoadedScriptOf(reference.GetInstanceID());
        if (script != nullptr && matches(*script))
            return script;
    }
    return nullptr;
}

PravixBehaviour* NewScriptObject()
{
    Object* object = Object::Produce(PravixBehaviour::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
    return static_cast<PravixBehaviour*>(object);
}
} // namespace pravixbehaviourdetail

void PravixBehaviour::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<PravixBehaviour>(&Behaviour::s_TypeRecord, kClassID, "PravixBehaviour", "", false);
    registration.isSealed = 1;
    registration.staticInitialize = &pravixbehaviourdetail::StaticInitialize;
    GetTypeRegistry().RegisterClass(registration);
}

PravixBehaviour::~PravixBehaviour()
{
    ReleaseManagedSide();
}

void PravixBehaviour::CleanupBeforeDestroy()
{
    UnlinkListNodes();
    StopAllCoroutines(*this);
    if (IAudio* audio = AudioInterfaceInstance())
        audio->DeleteCustomFilter(m_CustomFilter);
    m_CustomFilter = nullptr;
    ReleaseManagedSide();
    Behaviour::CleanupBeforeDestroy();
}

const char* PravixBehaviour::GetName() const
{
    return GetGameObjectPtr() != nullptr ? Behaviour::GetName() : m_Name.c_str();
}

void PravixBehaviour::SetName(const char* name)
{
    if (GameObject* gameObject = GetGameObjectPtr())
        gameObject->SetName(name);
    else
        m_Name = name;
}

PravixScript* PravixBehaviour::GetLoadedScript() const
{
    return pravixbehaviourdetail::LoadedScriptOf(m_Script);
}

EngineString PravixBehaviour::GetScriptFullName() const
{
    if (PravixScript* script = GetLoadedScript())
        return script->GetFullClassName();
    if (ManagedClassHandle klass = GetScriptClass())
        return pravixbehaviourdetail::FullClassName(klass);
    return EngineString();
}

EngineString PravixBehaviour::GetScriptClassName() const
{
    if (PravixScript* script = GetLoadedScript())
        return script->GetScriptClassName();
    if (ManagedClassHandle klass = GetScriptClass())
        return EngineString(ManagedClassGetName(klass));
    return EngineString();
}

int32_t PravixBehaviour::GetScriptType() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->GetScriptType() : kScriptTypeNotInitialized;
}

ManagedClassHandle PravixBehaviour::GetScriptClass() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->GetClass() : nullptr;
}

void PravixBehaviour::Warn(const char* text) const
{
    ReportMessage(text, 0, __FILE__, __LINE__, kLogScriptingWarning, GetInstanceID());
}

void PravixBehaviour::ReportMissingScript() const
{
    if (GetScriptClass() != nullptr || !GetPlayModeFlag())
        return;
    GameObject* gameObject = GetGameObjectPtr();
    Warn(FormatToString("The referenced script on this Behaviour (Game Object '%s') is missing!",
                        gameObject != nullptr ? gameObject->GetName() : "<null>")
             .c_str());
}

void PravixBehaviour::SetScript(int32_t scriptInstanceID, ManagedObjectPtr instance)
{
    SetScript(scriptInstanceID, instance, pravixbehaviourdetail::LoadedScriptOf(scriptInstanceID));
}

void PravixBehaviour::SetScript(int32_t scriptInstanceID, ManagedObjectPtr instance, PravixScript* script)
{
    if (scriptInstanceID == m_Script)
    {
        ReportMissingScript();
        return;
    }
    // A script read in the same load has not been prepared yet.
    if (script != nullptr && script->GetScriptCache() == nullptr)
        script->RebuildCache();
    if (CanAssignScript(script))
        m_Script = scriptInstanceID;
    else
    {
        m_Script = 0;
        script->ReleaseCache();
        script = nullptr;
    }
    SetScriptAndReregister(script != nullptr ? script->GetScriptClass() : nullptr, instance, script);
}

bool PravixBehaviour::CanAssignScript(const PravixScript* script) const
{
    if (script == nullptr)
        return true;
    const int32_t type = script->GetScriptType();
    if (GetGameObjectPtr() == nullptr)
    {
        if (GetLoadedScript() == nullptr)
            return true;
        if (GetScriptType() == kScriptTypeScriptableObject)
            return type != kScriptTypeBehaviour;
    }
    return type != kScriptTypeScriptableObject;
}

void PravixBehaviour::SetScriptAndReregister(ManagedClassHandle klass, ManagedObjectPtr instance, PravixScript* script)
{
    const bool registered = IsActiveAndEnabled();
    if (registered)
        UnregisterFromManagers();
    RebuildManagedInstance(klass, instance, script);
    if (registered)
        RegisterWithManagers();
}

void PravixBehaviour::ReleaseManagedSide()
{
    if (GetManagedObject() != nullptr)
        SetManagedObject(nullptr);
    m_Methods = nullptr;
    if (PravixScriptCache* cache = m_ScriptCache)
    {
        m_ScriptCache = nullptr;
        cache->Release();
    }
}

void PravixBehaviour::RebuildManagedInstance(ManagedClassHandle klass, ManagedObjectPtr instance, PravixScript* script)
{
    ReleaseManagedSide();
    m_ScriptCache = script != nullptr
                        ? GetOrBuildScriptCache(script->GetScriptClass(), this, script->GetExecutionOrder())
                        : GetOrBuildScriptCache(klass, this, 0);
    const int32_t type = m_ScriptCache->GetScriptType();
    const bool usable = type == kScriptTypeBehaviour || type == kScriptTypeScriptableObject;
    if (!usable && GetPlayModeFlag())
        Warn(ScriptCacheErrorMessage(type, GetScriptFullName().c_str()).c_str());
    if (!usable || (type == kScriptTypeScriptableObject && GetGameObjectPtr() != nullptr))
        return;
    m_Methods = m_ScriptCache->GetMethods();
    if (instance != nullptr)
    {
        BindManagedObject(instance, this);
        return;
    }
    ManagedObjectPtr exception = nullptr;
    ManagedObjectPtr created = ManagedObjectNewBoundConstructed(m_ScriptCache->GetClass(), this, &exception);
    if (created == nullptr)
    {
        if (GetPlayModeFlag())
            Warn(FormatToString("The script behaviour '%s' could not be instantiated!", GetScriptFullName().c_str())
                     .c_str());
        return;
    }
    if (exception != nullptr)
        LogManagedException(exception, GetInstanceID(), "");
}

void PravixBehaviour::SetScriptFromClass(ManagedClassHandle klass, ManagedObjectPtr instance)
{
    using namespace pravixbehaviourdetail;
    if (klass == nullptr)
    {
        ReportMissingScript();
        return;
    }
    PravixScript* script = FindManagerScript([klass](PravixScript& s) { return s.GetScriptClass() == klass; });
    if (script != nullptr)
    {
        if (script->GetScriptType() < 0)
            ErrorString(FormatToString("Instance of %s couldn't be created. The the script class needs to derive "
                                       "from ScriptableObject.",
                                       ManagedClassGetName(klass))
                            .c_str());
        else
        {
            SetScript(script->GetInstanceID(), instance);
            return;
        }
    }
    SetScriptAndReregister(klass, instance, GetLoadedScript());
}

template <class TransferFunction> void PravixBehaviour::Transfer(TransferFunction& transfer)
{
    Behaviour::Transfer(transfer);
    PPtr<PravixScript> script(m_Script);
    transfer.Transfer(script, "m_Script");
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        if (script.GetInstanceID() != m_Script)
            SetScript(script.GetInstanceID(), nullptr);
    }
    else
    {
        transfer.Transfer(m_Name, "m_Name", kMetaCompactForm);
        transfer.Align();
        // Loading may have bound the script when it produced the object; a second binding would only
        // repeat its report.
        if constexpr (kIsReadingTransfer<TransferFunction>)
        {
            if (script.GetInstanceID() != m_Script || m_ScriptCache == nullptr)
                SetScript(script.GetInstanceID(), nullptr);
        }
    }
    // The script's own fields follow the native ones.
    if (ManagedObjectPtr instance = GetInstance())
        TransferScriptFields(transfer, instance, GetScriptClass(), m_ScriptCache);
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(PravixBehaviour)

void AwakeNewScriptObject(PravixBehaviour& object, bool awake)
{
    object.ResetToDefaults();
    object.SecondaryReset();
    if (awake)
        object.AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

ManagedObjectPtr CreateScriptableObjectFromName(const char* className)
{
    using namespace pravixbehaviourdetail;
    PravixScript* script =
        FindManagerScript([className](PravixScript& s) { return s.GetScriptClassName() == className; });
    const char* refusal = nullptr;
    if (script == nullptr)
        refusal = "Instance of %s couldn't be created because there is no script with that name.";
    else if (script->GetScriptType() != kScriptTypeScriptableObject)
        refusal = "Instance of %s couldn't be created. The the script class needs to derive from ScriptableObject.";
    else if (script->GetScriptClass() == nullptr)
        refusal = "Instance of %s couldn't be created. All script needs to successfully compile first!";
    if (refusal != nullptr)
    {
        ErrorString(FormatToString(refusal, className).c_str());
        return nullptr;
    }
    PravixBehaviour* object = NewScriptObject();
    if (object == nullptr)
        return nullptr;
    object->SetScript(script->GetInstanceID(), nullptr);
    AwakeNewScriptObject(*object, true);
    return object->GetInstance();
}

ManagedObjectPtr CreateScriptableObjectFromType(ManagedObjectPtr systemType, bool awake)
{
    ManagedClassHandle klass = systemType != nullptr ? ManagedClassFromSystemType(systemType) : nullptr;
    if (klass == nullptr)
        return nullptr;
    PravixBehaviour* object = pravixbehaviourdetail::NewScriptObject();
    if (object == nullptr)
        return nullptr;
    object->SetScriptFromClass(klass, nullptr);
    if (awake)
        AwakeNewScriptObject(*object, true);
    return object->GetInstance();
}

void ScriptableObjectConstructedWithNew(ManagedObjectPtr object)
{
    if (object == nullptr || ManagedObjectGetNative(object) != nullptr)
        return;
    ManagedClassHandle klass = ManagedObjectGetClass(object);
    const char* nameSpace = ManagedClassGetNamespace(klass);
    const char* name = ManagedClassGetName(klass);
    WarningString(FormatToString("%s%s%s must be instantiated using the ScriptableObject.CreateInstance method "
                                 "instead of new %s.",
                                 nameSpace, nameSpace[0] != '\0' ? "." : "", name, name)
                      .c_str());
    PravixBehaviour* native = pravixbehaviourdetail::NewScriptObject();
    if (native == nullptr)
        return;
    native->SetScriptFromClass(klass, object);
    AwakeNewScriptObject(*native, true);
}

ManagedObjectPtr GetComponentByName(GameObject& gameObject, const char* name)
{
    const ClassTypeRecord* engineType = FindTypeByName(name);
    if (engineType != nullptr && IsDerivedFrom(*engineType, *Tessaly::Component::GetStaticTypeRecord()))
        return GetOrCreateManagedWrapper(gameObject.GetComponentOfType(*engineType));

    auto scriptComponent = [&gameObject](size_t index) -> PravixBehaviour*
    {
        Tessaly::Component& component = gameObject.GetComponentAtIndex(index);
        return component.IsDerivedFrom(*PravixBehaviour::GetStaticTypeRecord())
                   ? static_cast<PravixBehaviour*>(&component)
                   : nullptr;
    };
    PravixScript* script =
        pravixbehaviourdetail::FindManagerScript([name](PravixScript& s) { return s.GetScriptClassName() == name; });
    ManagedClassHandle klass = script != nullptr ? script->GetScriptClass() : nullptr;
    if (klass == nullptr && name[0] != '\0')
    {
        // The last component whose script has that full name decides.
        for (size_t i = 0; i < gameObject.GetComponentCount(); i++)
        {
            PravixBehaviour* behaviour = scriptComponent(i);
            if (behaviour != nullptr && behaviour->GetScriptFullName() == name)
                klass = behaviour->GetScriptClass();
        }
    }
    if (klass == nullptr)
        return nullptr;
    for (size_t i = 0; i < gameObject.GetComponentCount(); i++)
    {
        PravixBehaviour* behaviour = scriptComponent(i);
        ManagedObjectPtr instance = behaviour != nullptr ? behaviour->GetInstance() : nullptr;
        if (instance != nullptr && ManagedClassIsSubclassOf(ManagedObjectGetClass(instance), klass))
            return instance;
    }
    return nullptr;
}
