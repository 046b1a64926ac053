#include "Runtime/Scripting/ScriptingManager.h"

#include <algorithm>

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/StackTraceSettings.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedClassLookup.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Pravix/ManagedTypeTableCallbacks.h"
#include "Runtime/Scripting/PravixScript.h"
#include "Runtime/Scripting/PravixScriptCache.h"

namespace scriptingmanagerdetail
{
constexpr const char* kEngineImage = "TessalyEngine.dll";
constexpr const char* kCorlib = "mscorlib.dll";
constexpr const char* kEngineNamespaces[] = {
    "TessalyEngine",    "TessalyEngine.Audio",     "TessalyEngine.Experimental.Director",
    "TessalyEngine.AI", "TessalyEngine.Profiling", "TessalyEngine.VR",
};

ManagedClassHandle FindInEngineNamespaces(const char* name)
{
    for (const char* nameSpace : kEngineNamespaces)
    {
        if (ManagedClassHandle klass = FindManagedClassInImage(kEngineImage, nameSpace, name))
            return klass;
    }
    return nullptr;
}
} // namespace scriptingmanagerdetail

ClassTypeRecord PravixManager::s_TypeRecord;

void PravixManager::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<PravixManager>(&GlobalGameManager::s_TypeRecord, kClassID, "PravixManager", "", false));
}

ScriptingManager::~ScriptingManager()
{
    std::map<ManagedClassHandle, PravixScriptCache*> caches;
    {
        std::lock_guard<std::mutex> lock(m_ScriptCacheMutex);
        caches.swap(m_ScriptCaches);
    }
    // The registry's own references; caches still held elsewhere live on without an entry.
    for (auto& entry : caches)
        entry.second->ReleaseUnregistered();
}

ManagedClassHandle ScriptingManager::ClassForNativeType(const ClassTypeRecord* type) const
{
    for (; type != nullptr; type = type->base)
    {
        if (ManagedClassHandle klass = OwnClassForNativeType(type))
            return klass;
    }
    return nullptr;
}

ManagedClassHandle ScriptingManager::OwnClassForNativeType(const ClassTypeRecord* type) const
{
    if (type == nullptr || type->runtimeTypeIndex < 0 ||
        static_cast<size_t>(type->runtimeTypeIndex) >= m_ClassOfNativeType.size())
        return nullptr;
    return m_ClassOfNativeType[static_cast<size_t>(type->runtimeTypeIndex)];
}

const ClassTypeRecord* ScriptingManager::NativeTypeForClass(ManagedClassHandle klass) const
{
    auto found = std::lower_bound(m_NativeTypeOfClass.begin(), m_NativeTypeOfClass.end(), klass,
                                  [](const auto& pair, ManagedClassHandle key) { return pair.first < key; });
    return found != m_NativeTypeOfClass.end() && found->first == klass ? found->second : nullptr;
}

PravixScriptCache* ScriptingManager::FindScriptCache(ManagedClassHandle klass) const
{
    std::lock_guard<std::mutex> lock(m_ScriptCacheMutex);
    auto found = m_ScriptCaches.find(klass);
    return found != m_ScriptCaches.end() ? found->second : nullptr;
}

PravixScriptCache* ScriptingManager::RetainRegisteredScriptCache(ManagedClassHandle klass)
{
    std::lock_guard<std::mutex> lock(m_ScriptCacheMutex);
    auto found = m_ScriptCaches.find(klass);
    if (found == m_ScriptCaches.end() || found->second == nullptr)
        return nullptr;
    // Under the lock the entry cannot be dropped between the lookup and the new reference.
    found->second->Retain();
    return found->second;
}

PravixScriptCache* ScriptingManager::RegisterScriptCache(PravixScriptCache* built)
{
    std::lock_guard<std::mutex> lock(m_ScriptCacheMutex);
    PravixScriptCache*& entry = m_ScriptCaches[built->GetKeyClass()];
    if (entry == nullptr)
        entry = built;
    entry->Retain();
    return entry;
}

void ScriptingManager::ReleaseScriptCacheEntry(ManagedClassHandle key, PravixScriptCache* cache)
{
    {
        std::lock_guard<std::mutex> lock(m_ScriptCacheMutex);
        auto found = m_ScriptCaches.find(key);
        // Only the registered cache of its class may lose its entry: a duplicate built by a racing
        // thread was never registered and must not drop the registered one's reference.
        if (found == m_ScriptCaches.end() || found->second != cache || cache->GetReferenceCount() > 1)
            return;
        m_ScriptCaches.erase(found);
    }
    cache->ReleaseUnregistered();
}

void ScriptingManager::AddScript(int32_t scriptInstanceID)
{
    auto position =
        std::lower_bound(m_Scripts.begin(), m_Scripts.end(), scriptInstanceID,
                         [](const PPtr<PravixScript>& script, int32_t id) { return script.GetInstanceID() < id; });
    if (position == m_Scripts.end() || position->GetInstanceID() != scriptInstanceID)
        m_Scripts.insert(position, PPtr<PravixScript>(scriptInstanceID));
}

void ScriptingManager::BuildCommonClasses()
{
    using namespace scriptingmanagerdetail;
    CommonManagedClasses& c = m_CommonClasses;
    c = CommonManagedClasses();
    if (ManagedClassHandle engineObject = GetEngineManagedTypeTable().object)
        c.engineImage = ManagedClassGetImage(engineObject);
    auto system = [](const char* name) { return FindManagedClassOrLog(kCorlib, "System", name); };
    auto collections = [](const char* name) { return FindManagedClassOrLog(kCorlib, "System.Collections", name); };
    c.iEnumerator = collections("IEnumerator");
    c.systemObject = system("Object");
    c.string = system("String");
    c.int32 = system("Int32");
    c.single = system("Single");
    c.doubleClass = system("Double");
    c.sByte = system("SByte");
    c.byteClass = system("Byte");
    c.charClass = system("Char");
    c.intPtr = system("IntPtr");
    c.uInt16 = system("UInt16");
    c.uInt32 = system("UInt32");
    c.uInt64 = system("UInt64");
    c.int16 = system("Int16");
    c.int64 = system("Int64");
    c.boolean = system("Boolean");
    c.multicastDelegate = system("MulticastDelegate");
    c.hashtable = collections("Hashtable");
    c.arrayList = collections("ArrayList");
    c.iList = collections("IList");
    c.iDictionary = collections("IDictionary");
    c.dateTime = system("DateTime");
    c.moveNext = FindManagedMethodOrLog(kCorlib, "System.Collections", "IEnumerator", "MoveNext");
    c.getCurrent = FindManagedMethodOrLog(kCorlib, "System.Collections", "IEnumerator", "get_Current");
    c.dispose = FindManagedMethodOrLog(kCorlib, "System", "IDisposable", "Dispose");
    c.iDisposable = system("IDisposable");
    c.enumClass = system("Enum");
    if (c.single != nullptr)
        c.singleArray = ManagedArrayClassOf(c.single, 1);
}

void ScriptingManager::BuildNativeClassTables()
{
    using namespace scriptingmanagerdetail;
    const TypeRegistry& registry = GetTypeRegistry();
    dynamic_array<const ClassTypeRecord*> classes(kMemTempAlloc);
    registry.FindAllDerivedClasses(*Object::GetStaticTypeRecord(), classes, false);
    m_ClassOfNativeType.assign(static_cast<size_t>(registry.GetRuntimeTypeCount()), nullptr);
    m_NativeTypeOfClass.clear();

    ManagedClassHandle engineObject = FindManagedClassInImage(kEngineImage, "TessalyEngine", "Object");
    for (const ClassTypeRecord* type : classes)
    {
        ManagedClassHandle own = FindInEngineNamespaces(type->name);
        if (own == nullptr || engineObject == nullptr || !ManagedClassIsSubclassOf(own, engineObject))
            continue;
        m_ClassOfNativeType[static_cast<size_t>(type->runtimeTypeIndex)] = own;
        m_NativeTypeOfClass.emplace_back(own, type);
    }

    auto addPair = [this](ManagedClassHandle klass, const char* nativeName)
    {
        const ClassTypeRecord* type = FindTypeByName(nativeName);
        if (klass != nullptr && type != nullptr)
            m_NativeTypeOfClass.emplace_back(klass, type);
    };
    addPair(FindInEngineNamespaces("Collision"), "Collision");
    addPair(FindInEngineNamespaces("Collision2D"), "Collision2D");
    addPair(m_CommonClasses.boolean, "bool");
    addPair(m_CommonClasses.int32, "int");
    addPair(m_CommonClasses.single, "float");

    std::stable_sort(m_NativeTypeOfClass.begin(), m_NativeTypeOfClass.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_NativeTypeOfClass.erase(std::unique(m_NativeTypeOfClass.begin(), m_NativeTypeOfClass.end(),
                                          [](const auto& a, const auto& b) { return a.first == b.first; }),
                              m_NativeTypeOfClass.end());
}

PravixManager::~PravixManager()
{
    if (GetStackTraceProvider() == &ExtractManagedStackTrace)
        SetStackTraceProvider(nullptr);
    if (GetManagedImageListService() == this)
    {
        SetManagedImageListService(nullptr);
        // The tables' handles belong to the images just closed; the next access finds them again.
        RunManagedTypeTableClearCallbacks();
    }
}

void PravixManager::OpenAssemblies()
{
    m_Images.assign(m_AssemblyNames.size(), nullptr);
    ManagedDomainHandle domain = ManagedCurrentDomain();
    for (size_t i = 0; i < m_AssemblyNames.size(); i++)
    {
        if (!m_AssemblyNames[i].empty())
            m_Images[i] = ManagedDomainOpenAssembly(domain, m_AssemblyNames[i].c_str());
    }
    SetManagedImageListService(this);
}

void PravixManager::AwakeAfterLoad(AwakeMode awakeMode)
{
    ScriptingManager::AwakeAfterLoad(awakeMode);
    OpenAssemblies();
    if (ManagedMethodHandle catcher = FindManagedMethodByNames(scriptingmanagerdetail::kEngineImage, "TessalyEngine",
                                                               "UnhandledExceptionHandler", "RegisterUECatcher"))
    {
        ManagedInvocation invocation(catcher);
        ManagedObjectPtr exception = nullptr;
        invocation.Invoke(&exception);
    }
    RunManagedTypeTableBuildCallbacks();
    BuildCommonClasses();
    BuildNativeClassTables();
    SetStackTraceProvider(&ExtractManagedStackTrace);
}

int PravixManager::GetImageIndex(ManagedImageHandle image) const
{
    auto found = std::find(m_Images.begin(), m_Images.end(), image);
    return image == nullptr || found == m_Images.end() ? -1 : static_cast<int>(found - m_Images.begin());
}

ManagedImageHandle PravixManager::GetImageAt(int index) const
{
    return index < 0 || index >= GetImageCount() ? nullptr : m_Images[static_cast<size_t>(index)];
}

template <class TransferFunction> void PravixManager::Transfer(TransferFunction& transfer)
{
    transfer.SetFieldVersion(kTransferVersion);
    transfer.Transfer(m_Scripts, "m_Scripts");
    transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(PravixManager)

ScriptingManager* ScriptingManagerInstance()
{
    return PravixManagerInstance();
}

PravixManager* PravixManagerInstance()
{
    Object* manager = GameManagerByIndex(kPravixManager);
    return manager != nullptr && manager->IsDerivedFrom(*PravixManager::GetStaticTypeRecord())
               ? static_cast<PravixManager*>(manager)
               : nullptr;
}
