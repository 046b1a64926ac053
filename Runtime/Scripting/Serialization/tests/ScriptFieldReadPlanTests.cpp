#include <gtest/gtest.h>

#include "Runtime/Scripting/PravixScriptCache.h"
#include "Runtime/Scripting/Serialization/ScriptFieldCommandCache.h"
#include "Runtime/Scripting/Serialization/ScriptFieldRoutines.h"
#include "Runtime/Scripting/Serialization/ScriptFieldTransfers.h"
#include "Runtime/Scripting/Serialization/tests/ScriptFieldTestSupport.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "Runtime/Transfer/MemoryCacheReader.h"
#include "Runtime/Transfer/MemoryCacheWriter.h"
#include "Runtime/Transfer/ReadTransfer.h"
#include "Runtime/Transfer/WriteTransfer.h"

namespace
{
using ScriptFieldReadPlans = ScriptFieldTest;

constexpr const char* kOutOfBounds = "[Position out of bounds!]";

// Runs of plain fields, a string, arrays of numbers and the fields only their commands read.
void FillInventory(PravixBehaviour& behaviour)
{
    Game::Inventory& script = *static_cast<Game::Inventory*>(behaviour.GetInstance());
    script.flag = true;
    script.small = -300;
    script.ratio = 0.25f;
    script.precise = 1.0 / 3.0;
    script.title = Text("satchel");
    script.counts = pravix::Array<int32_t>::New(3);
    for (int32_t i = 0; i < 3; i++)
        script.counts->Data()[i] = 10 + i;
    script.queue = pravix::New<pravix::List<int32_t>>();
    script.queue->Add(7);
    script.names = pravix::Array<pravix::Ref<pravix::String>>::New(2);
    script.names->Data()[1] = Text("bb");
    script.bytes = pravix::Array<uint8_t>::New(5);
    for (int32_t i = 0; i < 5; i++)
        script.bytes->Data()[i] = static_cast<uint8_t>(i + 1);
    script.position = {1, 2, 3};
    script.tint = {5, 6, 7, 8};
    for (int i = 0; i < 16; i++)
        script.pose.e[i] = static_cast<float>(i);
    script.layers.mask = 0x80000001u;
    script.mood = Game::Mood::Angry;
    script.cell = pravix::New<Game::Cell>();
    script.cell->x = 5;
    script.spot = {42, 1};
    script.kept = 12;
}

void FillGaps(PravixBehaviour& behaviour)
{
    Game::Gaps& script = *static_cast<Game::Gaps*>(behaviour.GetInstance());
    script.count = 3;
    script.total = 2.5;
    script.step = -2;
    script.where = {4, 5, 6};
    script.scale = 0.5f;
}

struct FilledScript
{
    const char* className;
    void (*fill)(PravixBehaviour& behaviour);
};
constexpr FilledScript kScripts[] = {{"Inventory", &FillInventory}, {"Gaps", &FillGaps}};

struct Reading
{
    size_t end = 0;
    bool outOfBounds = false;
    int reports = 0;
};

// The script's fields alone, as the component's transfer writes them after its own.
objecttransfertests::Bytes WriteFields(PravixBehaviour& behaviour)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter writer(bytes);
    WriteTransfer transfer;
    transfer.InitWrite(writer);
    TransferScriptFieldsWrite(transfer, behaviour.GetInstance(), behaviour.GetScriptClass(),
                              behaviour.GetScriptCache());
    EXPECT_TRUE(transfer.CompleteWriting());
    return objecttransfertests::Bytes(bytes.begin(), bytes.end());
}

// Reads the fields from [begin, end) of the bytes through the class's compiled read, or through the
// list it was compiled from.
Reading ReadFields(PravixBehaviour& behaviour, dynamic_array<uint8_t>& bytes, size_t begin, size_t end, bool compiled)
{
    LogCapture log;
    MemoryCacheReader reader(bytes);
    ReadTransfer transfer;
    transfer.GetCachedReader().InitRead(reader, begin, end - begin);
    if (compiled)
    {
        TransferScriptFieldsRead(transfer, behaviour.GetInstance(), behaviour.GetScriptClass(),
                                 behaviour.GetScriptCache());
    }
    else
    {
        const ScriptFieldCommandList* list = GetScriptFieldCommandList(behaviour.GetScriptCache(), kReadCommandList);
        EXPECT_NE(nullptr, list);
        scriptfieldroutines::RunCommands(list->data(), list->size(),
                                         ScriptObjectCursor{reinterpret_cast<uint8_t*>(behaviour.GetInstance()), false},
                                         &transfer);
    }
    Reading reading;
    reading.outOfBounds = transfer.GetCachedReader().IsOutOfBounds();
    reading.end = transfer.GetCachedReader().End();
    reading.reports = log.Count(kOutOfBounds);
    return reading;
}

dynamic_array<uint8_t> Placed(const objecttransfertests::Bytes& fields, size_t offset)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.resize(offset);
    for (uint8_t b : fields)
        bytes.push_back(b);
    return bytes;
}

// The memory reader's blocks are 256 bytes: the fields start at every 4-aligned place in a block, so
// every run, string and array meets the block's edge somewhere.
TEST_F(ScriptFieldReadPlans, TheCompiledReadMatchesItsListWhereverTheBlockEdgesFall)
{
    ExpectWideFieldRefused();
    for (const FilledScript& filled : kScripts)
    {
        PravixBehaviour& written = NewScriptBehaviour(filled.className);
        filled.fill(written);
        const objecttransfertests::Bytes fields = WriteFields(written);
        for (size_t offset = 0; offset < MemoryCacheReader::kCacheSize; offset += 4)
        {
            SCOPED_TRACE(testing::Message() << filled.className << " at " << offset);
            dynamic_array<uint8_t> bytes = Placed(fields, offset);
            PravixBehaviour& compiled = NewScriptBehaviour(filled.className);
            PravixBehaviour& listed = NewScriptBehaviour(filled.className);
            EXPECT_EQ(bytes.size(), ReadFields(compiled, bytes, offset, bytes.size(), true).end);
            EXPECT_EQ(bytes.size(), ReadFields(listed, bytes, offset, bytes.size(), false).end);
            EXPECT_EQ(fields, WriteFields(compiled));
            EXPECT_EQ(fields, WriteFields(listed));
        }
    }
}

TEST_F(ScriptFieldReadPlans, ReadAgainTheHeldStringAndArraysOfTheStoredLengthStayWhereverTheBlockEdgesFall)
{
    ExpectWideFieldRefused();
    PravixBehaviour& written = NewScriptBehaviour("Inventory");
    FillInventory(written);
    const objecttransfertests::Bytes fields = WriteFields(written);
    for (size_t offset = 0; offset < MemoryCacheReader::kCacheSize; offset += 4)
    {
        SCOPED_TRACE(offset);
        dynamic_array<uint8_t> bytes = Placed(fields, offset);
        PravixBehaviour& read = NewScriptBehaviour("Inventory");
        ReadFields(read, bytes, offset, bytes.size(), true);
        Game::Inventory& script = Script<Game::Inventory>(read);
        const pravix::String* title = script.title.Get();
        const pravix::Array<int32_t>* counts = script.counts.Get();
        const pravix::Array<uint8_t>* smallNumbers = script.bytes.Get();
        ReadFields(read, bytes, offset, bytes.size(), true);
        EXPECT_EQ(title, script.title.Get());
        EXPECT_EQ(counts, script.counts.Get());
        EXPECT_EQ(smallNumbers, script.bytes.Get());
        EXPECT_EQ(fields, WriteFields(read));
    }
}

// A range that ends anywhere inside the fields: what is read, where the read stops and what it reports
// are the list's, whether the end falls in a run, a count or the elements after it, on either side of
// a block's edge, into new instances and into ones that hold the stored arrays and string. Fields placed
// off the data's 4-byte grid read as the same wrong values both ways.
TEST_F(ScriptFieldReadPlans, ARangeThatEndsEarlyReadsAndReportsAsItsListDoes)
{
    ExpectWideFieldRefused();
    ExpectLoggedLine(std::string("The file 'MemoryStream' is corrupted! Remove it and launch tessaly again!\n") +
                     kOutOfBounds);
    for (const FilledScript& filled : kScripts)
    {
        PravixBehaviour& written = NewScriptBehaviour(filled.className);
        filled.fill(written);
        const objecttransfertests::Bytes fields = WriteFields(written);
        for (size_t offset = 196; offset < MemoryCacheReader::kCacheSize; offset += 5)
        {
            dynamic_array<uint8_t> bytes = Placed(fields, offset);
            for (bool held : {false, true})
            {
                for (size_t length = 0; length < fields.size(); length++)
                {
                    SCOPED_TRACE(testing::Message()
                                 << filled.className << " at " << offset << ", " << length << (held ? ", held" : ""));
                    PravixBehaviour& compiled = NewScriptBehaviour(filled.className);
                    PravixBehaviour& listed = NewScriptBehaviour(filled.className);
                    if (held)
                    {
                        ReadFields(compiled, bytes, offset, bytes.size(), false);
                        ReadFields(listed, bytes, offset, bytes.size(), false);
                    }
                    const Reading fast = ReadFields(compiled, bytes, offset, offset + length, true);
                    const Reading slow = ReadFields(listed, bytes, offset, offset + length, false);
                    EXPECT_EQ(slow.end, fast.end);
                    EXPECT_EQ(slow.outOfBounds, fast.outOfBounds);
                    EXPECT_EQ(slow.reports, fast.reports);
                    EXPECT_EQ(WriteFields(listed), WriteFields(compiled));
                }
            }
        }
    }
}
} // namespace
