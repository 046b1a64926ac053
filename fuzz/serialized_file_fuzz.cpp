// Opens mutated serialized files through the persistent manager and reads every object they hold
// into a class with a field of each kind, then destroys what was loaded. The reader must refuse or
// read each input without touching memory outside what it allocated. Each input is written to a file
// of the engine's memory file system, so nothing is left on disk and no system call is made for it.
#include <cstddef>
#include <cstdint>
#include <set>

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/ObjectDefines.h"
#include "Runtime/BaseClasses/ObjectTransferService.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/Transfer/TransferFunctions.h"
#include "Runtime/Serialize/Transfer/TransferObjectService.h"
#include "fuzz/FuzzLog.h"

namespace serializedfilefuzz
{
struct Reference
{
    int32_t m_InstanceID = 0;
    static const char* GetTypeString() { return "PPtr<Object>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferPPtrFields(transfer, m_InstanceID);
    }
};

class FuzzAsset : public Object
{
    TESSALY_DECLARE_OBJECT_CLASS(FuzzAsset)

public:
    FuzzAsset(MemLabel label, ObjectCreationMode creationMode) : Object(label, creationMode), m_Values(label) {}
    static const char* GetTypeString() { return "SerializeTestAsset"; }
    void TransferWrite(WriteTransfer& transfer) override { transfer.Transfer(*this, "Base"); }
    void TransferRead(ReadTransfer& transfer) override { transfer.Transfer(*this, "Base"); }
    void TransferTypeTree(TypeTreeTransfer& transfer) override { transfer.Transfer(*this, "Base"); }
    void TransferReadSwapped(ReadSwappedTransfer& transfer) override { transfer.Transfer(*this, "Base"); }
    void TransferSafeRead(SafeReadTransfer& transfer) override { transfer.Transfer(*this, "Base"); }

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Number, "m_Number");
        transfer.Transfer(m_Ratio, "m_Ratio");
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Values, "m_Values");
        transfer.Transfer(m_Other, "m_Other");
    }

    int32_t m_Number = 0;
    float m_Ratio = 0;
    EngineString m_Name;
    dynamic_array<int32_t> m_Values;
    Reference m_Other;
};

ClassTypeRecord FuzzAsset::s_TypeRecord;
void FuzzAsset::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<FuzzAsset>(&Object::s_TypeRecord, 330, "SerializeTestAsset", "", false));
}

constexpr const char* kPath = "mem:/serialized-file-fuzz.assets";
} // namespace serializedfilefuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    using namespace serializedfilefuzz;
    SetCurrentThreadAsMain();
    InitializeMemory();
    InitCleanupRegistry::Global().ExecuteInitializations();
    fuzzlog::DropEngineLog();
    if (FileSystemRootInstance() == nullptr)
        CreateFileSystemRoot();
    RegisterBaseClassesModule();
    FuzzAsset::RegisterObjectClass();
    TypeRegistry& registry = GetTypeRegistry();
    registry.InitializeAllTypes();
    GetMessageRegistry().Initialize(&registry, Object::GetStaticTypeRecord());
    InitGameManagerTypes();
    registry.CallStaticInitializers();
    SetTransferObjectService(&GetObjectModelTransferService());
    FileSystemRootInstance()->AcquireMemoryFileSystem();
    // One manager for the whole run: building its tables was an eighth of each input. Each input's
    // objects are destroyed and its stream and mappings dropped before the next; what carries over
    // is the names of the files inputs referenced and the IDs given to objects in them.
    InitPersistentManager();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace serializedfilefuzz;
    if (!WriteBytesToFile(data, size, kPath))
        return 0;
    PersistentManager& manager = *PersistentManagerInstance();
    manager.LoadFileCompletely(kPath);
    std::set<int32_t> loaded;
    manager.GetLoadedInstanceIDsAtPath(kPath, loaded);
    for (const int32_t id : loaded)
        DestroyObjectByInstanceID(id);
    manager.UnloadStream(kPath, true);
    // The next input's objects get IDs of their own, as they did from a fresh manager.
    manager.RemoveMappingsOfFile(kPath);
    return 0;
}
