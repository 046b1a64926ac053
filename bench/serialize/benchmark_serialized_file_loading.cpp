// A 16 MiB serialized file of 256 objects, each holding 16 Ki floats and a name, written by the
// content writer, loaded whole through the persistent manager (open, metadata, produce, plain read,
// integrate, awake) against read() of the same file into memory. The difference is the engine's cost
// per byte: block caching, the read backend and object creation.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ObjectDefines.h"
#include "Runtime/BaseClasses/ObjectTransferService.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Transfer/TransferFunctions.h"
#include "Runtime/Transfer/TransferObjectService.h"
#include "bench/PlainRead.h"

namespace serializedfilebench
{
constexpr int kObjectCount = 256;
constexpr size_t kSamplesPerObject = 16384;

class SampleTable : public Object
{
    TESSALY_DECLARE_OBJECT_CLASS(SampleTable)

public:
    SampleTable(MemLabel label, ObjectCreationMode creationMode) : Object(label, creationMode), m_Samples(label) {}
    static const char* GetTypeString() { return "SampleTable"; }
    void TransferWrite(WriteTransfer& transfer) override { transfer.Transfer(*this, "Base"); }
    void TransferRead(ReadTransfer& transfer) override { transfer.Transfer(*this, "Base"); }
    void TransferTypeTree(TypeTreeTransfer& transfer) override { transfer.Transfer(*this, "Base"); }
    void TransferReadSwapped(ReadSwappedTransfer& transfer) override { transfer.Transfer(*this, "Base"); }
    void TransferSafeRead(SafeReadTransfer& transfer) override { transfer.Transfer(*this, "Base"); }

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Samples, "m_Samples");
    }

    EngineString m_Name;
    dynamic_array<float> m_Samples;
};

ClassTypeRecord SampleTable::s_TypeRecord;
void SampleTable::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<SampleTable>(&Object::s_TypeRecord, 332, "SampleTable", "", false));
}

struct Fixture
{
    std::string path;
    size_t size = 0;

    Fixture()
    {
        InitCleanupRegistry::Global().ExecuteInitializations();
        if (FileSystemRootInstance() == nullptr)
            CreateFileSystemRoot();
        StartLinkedModules();
        SampleTable::RegisterObjectClass();
        StartRegisteredClasses();
        SetTransferObjectService(&GetObjectModelTransferService());

        char folder[] = "/tmp/tessaly-serialize-bench-XXXXXX";
        if (mkdtemp(folder) == nullptr)
            std::abort();
        path = std::string(folder) + "/samples.assets";
        SerializedFileWriter writer(SerializedFileWriter::Options{});
        std::vector<Object*> objects;
        for (int i = 0; i < kObjectCount; i++)
        {
            auto* table = static_cast<SampleTable*>(
                Object::Produce(SampleTable::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
            table->m_Name = "table";
            table->m_Samples.resize(kSamplesPerObject);
            for (size_t s = 0; s < kSamplesPerObject; s++)
                table->m_Samples[s] = static_cast<float>(s) * 0.5f;
            writer.AddObject(i + 1, *table);
            objects.push_back(table);
        }
        if (!writer.WriteToFile(path.c_str()))
            std::abort();
        for (Object* object : objects)
            Object::DestroyAndFree(object);
        size = static_cast<size_t>(GetFileLength(path.c_str()));
    }
};

Fixture& GetFixture()
{
    static Fixture fixture;
    return fixture;
}

void BM_LoadFileCompletely(benchmark::State& state)
{
    const Fixture& fixture = GetFixture();
    for (auto _ : state)
    {
        InitPersistentManager();
        PersistentManager& manager = *PersistentManagerInstance();
        if (manager.LoadFileCompletely(fixture.path.c_str()) != 0)
            state.SkipWithError("the file did not load");
        state.PauseTiming();
        const int32_t highest = manager.GetHighestMappedInstanceID();
        for (int32_t id = 2; id <= highest; id += 2)
            DestroyObjectByInstanceID(id);
        CleanupPersistentManager();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fixture.size));
}

void BM_PlainRead(benchmark::State& state)
{
    const Fixture& fixture = GetFixture();
    PlainReadBuffer buffer(fixture.size);
    for (auto _ : state)
    {
        ReadWholeFile(fixture.path.c_str(), buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fixture.size));
}
} // namespace serializedfilebench

BENCHMARK(serializedfilebench::BM_LoadFileCompletely)->Unit(benchmark::kMillisecond);
BENCHMARK(serializedfilebench::BM_PlainRead)->Unit(benchmark::kMillisecond);
