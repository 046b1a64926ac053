// tessaly-content: lays out serialized files for tests and the sample game's bundle.
//
//     tessaly-content relayout INPUT OUTPUT [--big-endian] [--no-type-trees]
//
// Reads every object of INPUT whose class this build knows and writes them again as a file of the
// newest version in the chosen byte order, with or without type trees.
#include <cstdio>
#include <cstring>

#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/ObjectModelClasses.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/Transfer/TransferObjectService.h"
#include "tools/Content/SerializedFileWriter.h"

namespace contentmain
{
// The object model's conversions, for builds in which nothing else registers them.
class ObjectService : public TransferObjectService
{
public:
    int32_t InstanceIDFromLocalFileID(int32_t fileID, int64_t pathID) override { return ::InstanceIDFromLocalFileID(fileID, pathID); }
    void LocalFileIDFromInstanceID(int32_t instanceID, int32_t& fileID, int64_t& pathID) override
    {
        ::LocalFileIDFromInstanceID(instanceID, fileID, pathID);
    }
    Object* Dereference(int32_t instanceID) override { return DereferencePPtr(instanceID); }
    int32_t GetInstanceID(const Object* object) override { return object != nullptr ? object->GetInstanceID() : 0; }
    const void* FindTypeByClassID(int32_t classID) override { return ::FindTypeByClassID(classID); }
};

void StartEngine()
{
    SetCurrentThreadAsMain();
    InitializeMemory();
    InitCleanupRegistry::Global().ExecuteInitializations();
    if (FileSystemRootInstance() == nullptr)
        CreateFileSystemRoot();
    RegisterObjectModelClasses();
    TypeRegistry& registry = GetTypeRegistry();
    registry.InitializeAllTypes();
    GetMessageRegistry().Initialize(&registry, Object::GetStaticTypeRecord());
    InitGameManagerTypes();
    registry.CallStaticInitializers();
    InitPersistentManager();
}

int Relayout(const char* input, const char* output, const SerializedFileWriter::Options& options)
{
    PersistentManager& manager = *PersistentManagerInstance();
    if (manager.GetSerializedFile(input) == nullptr)
    {
        const std::string error = manager.GetLoadError(input);
        std::fprintf(stderr, "%s\n", error.empty() ? "The input file does not exist." : error.c_str());
        return 1;
    }
    manager.LoadFileCompletely(input);
    dynamic_array<int64_t> pathIDs(kMemTempAlloc);
    manager.CollectPathIDs(input, pathIDs);
    SerializedFileWriter writer(options);
    size_t written = 0;
    for (int64_t pathID : pathIDs)
    {
        if (Object* object = DereferencePPtr(manager.GetInstanceIDFromPathAndFileID(input, pathID)))
        {
            writer.AddObject(pathID, *object);
            written++;
        }
    }
    if (!writer.WriteToFile(output))
    {
        std::fprintf(stderr, "Could not write '%s'.\n", output);
        return 1;
    }
    std::printf("Wrote %zu objects to '%s'.\n", written, output);
    return 0;
}
}

int main(int argc, char** argv)
{
    if (argc < 4 || std::strcmp(argv[1], "relayout") != 0)
    {
        std::fprintf(stderr, "usage: tessaly-content relayout INPUT OUTPUT [--big-endian] [--no-type-trees]\n");
        return 2;
    }
    SerializedFileWriter::Options options;
    for (int i = 4; i < argc; i++)
    {
        if (std::strcmp(argv[i], "--big-endian") == 0)
            options.bigEndian = true;
        else if (std::strcmp(argv[i], "--no-type-trees") == 0)
            options.typeTrees = false;
        else
        {
            std::fprintf(stderr, "unknown option '%s'\n", argv[i]);
            return 2;
        }
    }
    contentmain::StartEngine();
    static contentmain::ObjectService s_Service;
    if (GetTransferObjectService() == nullptr)
        SetTransferObjectService(&s_Service);
    return contentmain::Relayout(argv[2], argv[3], options);
}
