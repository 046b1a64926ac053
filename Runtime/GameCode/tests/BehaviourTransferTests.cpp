#include <gtest/gtest.h>

#include "Runtime/GameCode/tests/GameCodeTestSupport.h"
#include "Runtime/Transfer/BlockMemoryCacheWriter.h"
#include "Runtime/Transfer/MemoryCacherReadBlocks.h"
#include "Runtime/Transfer/TransferFunctions.h"

namespace
{
TEST(BehaviourTransfer, EnabledIsOneByteAlignedAfterTheComponentFieldsAndAnyNonZeroReadsAsEnabled)
{
    TestBehaviour* source = NewTestObject<TestBehaviour>();
    source->SetEnabled(false);
    BlockMemoryCacheWriter memory(kMemTempAlloc);
    WriteTransfer writer;
    writer.InitWrite(memory);
    source->TransferWrite(writer);
    ASSERT_TRUE(writer.CompleteWriting());
    // m_GameObject as a 12-byte reference, the flag, then padding to 16.
    ASSERT_EQ(memory.GetFileLength(), 16u);
    EXPECT_EQ(memory.GetBlocks()[0][12], 0);

    memory.GetBlocks()[0][12] = 2;
    TestBehaviour* copy = NewTestObject<TestBehaviour>();
    copy->SetEnabled(false);
    MemoryCacherReadBlocks blocks(memory.GetBlocks(), memory.GetFileLength(), 256);
    ReadTransfer reader;
    reader.GetCachedReader().InitRead(blocks, 0, memory.GetFileLength());
    copy->TransferRead(reader);
    EXPECT_EQ(reader.GetCachedReader().End(), 16u);
    EXPECT_TRUE(copy->GetEnabled());

    Object::DestroyAndFree(source);
    Object::DestroyAndFree(copy);
}
} // namespace
