#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Animation/Kinetra/ClipMuscleConstantTransfer.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transfer/MemoryCacheReader.h"
#include "Runtime/Transfer/MemoryCacheWriter.h"

using namespace kinetra;

namespace clipconstanttests
{
// Where the default constant's parts lie in its 1784 stored bytes.
constexpr size_t kGoalCountAt = 68;
constexpr size_t kLeftHandDoFCountAt = 368;
constexpr size_t kRightHandDoFCountAt = 508;
constexpr size_t kBodyDoFCountAt = 608;
constexpr size_t kTranslationDoFCountAt = 820;
constexpr size_t kClipAt = 1080;
constexpr size_t kStopTimeAt = 1120;
constexpr size_t kIndexArrayAt = 1140;
constexpr size_t kFlagsAt = 1772;
constexpr size_t kDefaultSize = 1784;

using Bytes = std::vector<uint8_t>;

dynamic_array<uint8_t> Stored(const Bytes& bytes)
{
    dynamic_array<uint8_t> stored(kMemTempAlloc);
    stored.assign(bytes.data(), bytes.data() + bytes.size());
    return stored;
}

int32_t Word(const Bytes& bytes, size_t at)
{
    int32_t word;
    std::memcpy(&word, bytes.data() + at, 4);
    return word;
}

void SetWord(Bytes& bytes, size_t at, int32_t word)
{
    std::memcpy(bytes.data() + at, &word, 4);
}

// The constant alone, after its size field, as a clip writes it.
Bytes Write(ClipMuscleConstant*& blob, memory::ChainedAllocator& allocator, uint32_t size = 0)
{
    dynamic_array<uint8_t> written(kMemTempAlloc);
    MemoryCacheWriter writer(written);
    WriteTransfer transfer;
    transfer.InitWrite(writer);
    transfer.SetBlobAllocator(&allocator);
    TransferClipMuscleConstant(blob, "m_MuscleClip", "m_MuscleClipSize", size, transfer);
    transfer.CompleteWriting();
    return Bytes(written.begin() + 4, written.end());
}

template <class Backend> ClipMuscleConstant* Read(Bytes bytes, memory::ChainedAllocator& allocator, uint32_t size = 0)
{
    Bytes withSize(4);
    std::memcpy(withSize.data(), &size, 4);
    withSize.insert(withSize.end(), bytes.begin(), bytes.end());
    dynamic_array<uint8_t> stored = Stored(withSize);
    MemoryCacheReader reader(stored);
    Backend transfer(std::is_same_v<Backend, ReadSwappedTransfer> ? kTransferOptionReadSwapped : 0);
    transfer.GetCachedReader().InitRead(reader, 0, stored.size());
    transfer.SetBlobAllocator(&allocator);
    ClipMuscleConstant* blob = nullptr;
    TransferClipMuscleConstant(blob, "m_MuscleClip", "m_MuscleClipSize", size, transfer);
    EXPECT_EQ(transfer.GetCachedReader().End(), stored.size());
    return blob;
}

// Every 32-bit value reversed; the flags at the end are bytes.
Bytes BigEndian(const Bytes& little, size_t flagsAt)
{
    Bytes big = little;
    for (size_t at = 0; at < flagsAt; at += 4)
        std::reverse(big.begin() + at, big.begin() + at + 4);
    return big;
}
} // namespace clipconstanttests

using namespace clipconstanttests;

TEST(ClipMuscleConstant, DefaultBlobIsBuiltAndWrittenInItsParts)
{
    memory::ChainedAllocator allocator(4096);
    ClipMuscleConstant* blob = nullptr;
    const Bytes bytes = Write(blob, allocator);
    ASSERT_NE(blob, nullptr);
    ASSERT_EQ(bytes.size(), kDefaultSize);
    EXPECT_EQ(Word(bytes, kGoalCountAt), 4);
    EXPECT_EQ(Word(bytes, kLeftHandDoFCountAt), 20);
    EXPECT_EQ(Word(bytes, kRightHandDoFCountAt), 20);
    EXPECT_EQ(Word(bytes, kBodyDoFCountAt), 52);
    EXPECT_EQ(Word(bytes, kTranslationDoFCountAt), 7);
    // The empty clip: four array counts and five scalars.
    for (size_t at = kClipAt; at < kClipAt + 36; at += 4)
        EXPECT_EQ(Word(bytes, at), 0) << at;
    float stop;
    std::memcpy(&stop, bytes.data() + kStopTimeAt, 4);
    EXPECT_EQ(stop, 1.0f);
    EXPECT_EQ(Word(bytes, kIndexArrayAt), 155);
    for (size_t i = 0; i < 155; ++i)
        EXPECT_EQ(Word(bytes, kIndexArrayAt + 4 + 4 * i), -1);
    const std::vector<uint8_t> flags(bytes.begin() + kFlagsAt, bytes.end());
    EXPECT_EQ(flags, std::vector<uint8_t>({0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0}));
    // The identity root: translation 0, rotation (0, 0, 0, 1), scale 1.
    EXPECT_EQ(Word(bytes, 24), Word(bytes, 28));
    float rootW;
    std::memcpy(&rootW, bytes.data() + 24, 4);
    EXPECT_EQ(rootW, 1.0f);
}

TEST(ClipMuscleConstant, ReadsInBothByteOrdersIntoTheReservedBlock)
{
    memory::ChainedAllocator writerMemory(4096);
    ClipMuscleConstant* source = nullptr;
    Write(source, writerMemory);
    source->m_StopTime = 2.5f;
    source->m_LoopBlend = true;
    source->m_IndexArray[3] = 0;
    source->m_DeltaPose.m_DoFArray[51] = 0.75f;
    float* constants = static_cast<float*>(writerMemory.Allocate(2 * sizeof(float), 4));
    constants[0] = 4;
    constants[1] = 5;
    source->m_Clip->m_ConstantClip.data.Assign(constants, 2);
    const Bytes little = Write(source, writerMemory);

    memory::ChainedAllocator plainMemory(4096);
    memory::ChainedAllocator swappedMemory(4096);
    const ClipMuscleConstant* plain = Read<ReadTransfer>(little, plainMemory, 4000);
    const ClipMuscleConstant* swapped =
        Read<ReadSwappedTransfer>(BigEndian(little, little.size() - 12), swappedMemory, 4000);
    for (const ClipMuscleConstant* read : {plain, swapped})
    {
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->m_StopTime, 2.5f);
        EXPECT_TRUE(read->m_LoopBlend);
        EXPECT_FALSE(read->m_LoopTime);
        EXPECT_TRUE(read->m_KeepOriginalPositionY);
        EXPECT_EQ(read->m_IndexArray[3], 0);
        EXPECT_EQ(read->m_DeltaPose.m_DoFArray[51], 0.75f);
        EXPECT_EQ(read->m_DeltaPose.m_GoalArray[2].m_X.q.w, 1.0f);
        ASSERT_EQ(read->m_Clip->m_ConstantClip.data.size(), 2u);
        EXPECT_EQ(read->m_Clip->m_ConstantClip.data[1], 5.0f);
        // A stored value-array constant of no values keeps no pointer.
        ASSERT_NE(read->m_Clip->m_Binding.Get(), nullptr);
        EXPECT_TRUE(read->m_Clip->m_Binding->m_ValueArray.m_Data.IsNull());
        EXPECT_TRUE(read->m_ValueArrayDelta.m_Data.IsNull());
    }
    // The record and what it reaches were carved in order from the one reserved block.
    EXPECT_LT(reinterpret_cast<const uint8_t*>(plain->m_Clip.Get()), reinterpret_cast<const uint8_t*>(plain) + 4000);
    EXPECT_GT(reinterpret_cast<const uint8_t*>(plain->m_Clip.Get()), reinterpret_cast<const uint8_t*>(plain));
}

// Entries beyond the 155 are stepped over, so what follows still reads in place.
TEST(ClipMuscleConstant, StoredIndexArrayOfTwoHundredFillsTheCapacity)
{
    memory::ChainedAllocator allocator(4096);
    ClipMuscleConstant* source = nullptr;
    Bytes bytes = Write(source, allocator);
    SetWord(bytes, kIndexArrayAt, 200);
    std::vector<uint8_t> extra(45 * 4, 0);
    bytes.insert(bytes.begin() + kIndexArrayAt + 4 + 155 * 4, extra.begin(), extra.end());
    for (int i = 0; i < 200; ++i)
        SetWord(bytes, kIndexArrayAt + 4 + 4 * i, i);
    const ClipMuscleConstant* read = Read<ReadTransfer>(bytes, allocator);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_IndexArray[0], 0);
    EXPECT_EQ(read->m_IndexArray[154], 154);
    EXPECT_TRUE(read->m_StartAtOrigin);
    EXPECT_TRUE(read->m_KeepOriginalPositionY);
    EXPECT_FALSE(read->m_HeightFromFeet);
}

TEST(ClipMuscleConstant, StoredCountsBeyondTheRemainingBytesAllocateNothing)
{
    memory::ChainedAllocator allocator(4096);
    ClipMuscleConstant* source = nullptr;
    Bytes bytes = Write(source, allocator);
    // The dense samples' count.
    SetWord(bytes, kClipAt + 28, 0x7FFFFFFF);
    LogCapture log;
    memory::ChainedAllocator readMemory(4096);
    bytes.insert(bytes.begin(), 4, 0);
    dynamic_array<uint8_t> stored = Stored(bytes);
    MemoryCacheReader reader(stored);
    ReadTransfer transfer;
    transfer.GetCachedReader().InitRead(reader, 0, stored.size());
    transfer.SetBlobAllocator(&readMemory);
    ClipMuscleConstant* blob = nullptr;
    uint32_t size = 0;
    TransferClipMuscleConstant(blob, "m_MuscleClip", "m_MuscleClipSize", size, transfer);
    ASSERT_NE(blob, nullptr);
    EXPECT_EQ(blob->m_Clip->m_DenseClip.m_SampleArray.size(), 0u);
    EXPECT_TRUE(log.Contains("corrupted"));
}

TEST(ClipMuscleConstant, TypeTreeNamesOffsetPointersStaticVectorsAndVectorNodes)
{
    TypeTree tree;
    ClipMuscleConstant* blob = nullptr;
    uint32_t size = 0;
    TypeTreeTransfer transfer(tree, 0);
    TransferClipMuscleConstant(blob, "m_MuscleClip", "m_MuscleClipSize", size, transfer);
    EXPECT_EQ(blob, nullptr);
    const std::string dump = DumpTypeTree(tree).c_str();
    for (const char* line :
         {"m_MuscleClip (ClipMuscleConstant) size=-1 index=", "m_LookAtPosition (float3) size=12 index=",
          "m_Clip (OffsetPtr) size=-1 index=", "data (Clip) size=-1 index=", "m_Binding (OffsetPtr) size=-1 index=",
          "data (ValueArrayConstant) size=-1 index=", "m_IndexArray (staticvector) size=-1 index=",
          "m_TDoFArray (staticvector) size=-1 index=", "data (ValueConstant) size=12 index="})
        EXPECT_NE(dump.find(line), std::string::npos) << line;
    EXPECT_NE(dump.find("version=2"), std::string::npos);
    EXPECT_NE(dump.find("flags=0x200000"), std::string::npos);
}

// Constants stored before loop time existed loop exactly when they blend the loop.
TEST(ClipMuscleConstant, VersionOneConstantTakesLoopTimeFromLoopBlend)
{
    memory::ChainedAllocator allocator(4096);
    ClipMuscleConstant* source = nullptr;
    Write(source, allocator);
    source->m_LoopBlend = true;
    const Bytes body = Write(source, allocator);
    for (int version : {1, 2})
    {
        TypeTree tree;
        ClipMuscleConstant layout;
        TypeTreeTransfer treeTransfer(tree, 0, &layout, sizeof(layout));
        treeTransfer.Transfer(layout, "Base");
        tree.Root().Node().m_Version = static_cast<uint16_t>(version);
        dynamic_array<uint8_t> bytes = Stored(body);
        MemoryCacheReader reader(bytes);
        SafeReadTransfer transfer;
        transfer.SetStoredType(tree);
        transfer.InitRead(reader, 0, bytes.size());
        transfer.SetBlobAllocator(&allocator);
        ClipMuscleConstant read;
        transfer.Transfer(read, "Base");
        EXPECT_EQ(transfer.End(), bytes.size());
        EXPECT_TRUE(read.m_LoopBlend);
        EXPECT_EQ(read.m_LoopTime, version == 1);
        EXPECT_EQ(read.m_StopTime, 1.0f);
        ASSERT_NE(read.m_Clip.Get(), nullptr);
    }
}
