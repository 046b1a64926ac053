#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Pravix/ManagedImageList.h"
#include "Runtime/Pravix/ScriptingTypes.h"

class PravixScript;
class PravixScriptCache;

// The class-library classes and methods native code needs, looked up once the images are open.
// Missing entries are null.
struct CommonManagedClasses
{
    ManagedImageHandle engineImage = nullptr;
    ManagedClassHandle enumClass = nullptr;
    ManagedClassHandle iEnumerator = nullptr, iDisposable = nullptr;
    ManagedClassHandle systemObject = nullptr, intPtr = nullptr, uInt16 = nullptr, uInt32 = nullptr, uInt64 = nullptr,
                       int16 = nullptr, int32 = nullptr, int64 = nullptr, boolean = nullptr,
                       multicastDelegate = nullptr;
    ManagedClassHandle hashtable = nullptr, arrayList = nullptr;
    ManagedClassHandle dateTime = nullptr;
    ManagedClassHandle iDictionary = nullptr, iList = nullptr;
    ManagedClassHandle sByte = nullptr, byteClass = nullptr, charClass = nullptr, string = nullptr, single = nullptr;
    ManagedClassHandle singleArray = nullptr;
    ManagedClassHandle doubleClass = nullptr;
    ManagedMethodHandle moveNext, getCurrent, dispose;
};

// The tables that tie native classes to managed ones, and the registry of per-class script caches.
// The tables are built on the main thread at start-up and only read afterwards. The cache registry is
// changed from the main thread and from the loading thread, which binds scripts while it reads them.
// Not a registered class of its own: the type registry sees PravixManager under GlobalGameManager.
class ScriptingManager : public GlobalGameManager
{
public:
    ScriptingManager(MemLabel label, ObjectCreationMode creationMode) : GlobalGameManager(label, creationMode) {}
    ~ScriptingManager() override;

    const CommonManagedClasses& GetCommonClasses() const { return m_CommonClasses; }

    // The managed class of the native type or, failing that, of its nearest base that has one.
    ManagedClassHandle ClassForNativeType(const ClassTypeRecord* type) const;
    // The type's own entry, without the fallback to its bases.
    ManagedClassHandle OwnClassForNativeType(const ClassTypeRecord* type) const;
    const ClassTypeRecord* NativeTypeForClass(ManagedClassHandle klass) const;

    // The registered cache of the class with a reference taken for the caller, or null.
    PravixScriptCache* RetainRegisteredScriptCache(ManagedClassHandle klass);
    // Registers a freshly built cache, whose first reference becomes the registry's, and takes one more
    // for the caller. When another thread registered a cache for the class first, that one is retained
    // and returned instead, and the caller frees its own.
    PravixScriptCache* RegisterScriptCache(PravixScriptCache* built);
    // A reference to the cache was dropped and others remain: when only the registry still holds it,
    // the entry goes and the cache is released for the last time.
    // The key is passed apart from the cache, which another thread may free meanwhile.
    void ReleaseScriptCacheEntry(ManagedClassHandle key, PravixScriptCache* cache);
    PravixScriptCache* FindScriptCache(ManagedClassHandle klass) const;

    // The loaded scripts that the global game managers keep alive, sorted by instance ID.
    const std::vector<PPtr<PravixScript>>& GetScripts() const { return m_Scripts; }
    void AddScript(int32_t scriptInstanceID);

protected:
    void BuildCommonClasses();
    void BuildNativeClassTables();

    std::vector<PPtr<PravixScript>> m_Scripts;

private:
    CommonManagedClasses m_CommonClasses;
    std::vector<ManagedClassHandle> m_ClassOfNativeType;
    std::vector<std::pair<ManagedClassHandle, const ClassTypeRecord*>> m_NativeTypeOfClass;
    mutable std::mutex m_ScriptCacheMutex;
    std::map<ManagedClassHandle, PravixScriptCache*> m_ScriptCaches;
};

// The scripting manager of the Pravix runtime: opens the assemblies its data names and installs itself
// as the bridge's image list. Main thread.
class PravixManager : public ScriptingManager, public ManagedImageListService
{
    TESSALY_DECLARE_OBJECT_CLASS(PravixManager)

public:
    static constexpr int32_t kClassID = 116;
    static constexpr int kTransferVersion = 2;

    PravixManager(MemLabel label, ObjectCreationMode creationMode) : ScriptingManager(label, creationMode) {}
    ~PravixManager() override;

    static const char* GetTypeString() { return "PravixManager"; }

    void AwakeAfterLoad(AwakeMode awakeMode) override;

    const std::vector<EngineString>& GetAssemblyNames() const { return m_AssemblyNames; }
    void SetAssemblyNames(std::vector<EngineString> names) { m_AssemblyNames = std::move(names); }

    int GetImageIndex(ManagedImageHandle image) const;
    ManagedImageHandle GetImageAt(int index) const;
    int GetImageCount() const override { return static_cast<int>(m_Images.size()); }
    ManagedImageHandle GetImage(int index) const override { return GetImageAt(index); }

    // "m_Scripts" (references to the scripts), then "m_AssemblyNames".
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

private:
    void OpenAssemblies();

    std::vector<EngineString> m_AssemblyNames;
    std::vector<ManagedImageHandle> m_Images;
};

// The manager in slot 5 of the manager table; null before the global game managers are loaded.
ScriptingManager* ScriptingManagerInstance();
PravixManager* PravixManagerInstance();
