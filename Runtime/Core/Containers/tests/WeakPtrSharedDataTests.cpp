#include <gtest/gtest.h>

#include <new>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Containers/WeakPtrSharedData.h"

namespace weakptrtests
{
struct Channel
{
    int id;
};

using ChannelData = WeakPtr<Channel>::SharedData;

ChannelData* NewRecord(Channel* target)
{
    void* storage = AllocateWithLabel(sizeof(ChannelData), 16, kMemAudio, kAllocateOptionNone, __FILE__, __LINE__);
    return new (storage) ChannelData(kMemAudio, target);
}
} // namespace weakptrtests

TEST(WeakPtrSharedData, RecordOutlivesItsTargetUntilTheLastReferenceDrops)
{
    BaseAllocator* allocator = AllocatorRegistryInstance().GetAllocator(kMemAudio);
    const int before = allocator->GetAllocationCount();
    weakptrtests::Channel channel{7};
    weakptrtests::ChannelData* record = weakptrtests::NewRecord(&channel);
    EXPECT_EQ(record->GetRefCount(), 1);
    EXPECT_EQ(record->GetLabel(), kMemAudio);
    EXPECT_EQ(record->GetTarget(), &channel);

    record->AddReference();
    record->ClearTarget();
    record->DropReference(record->GetLabel());
    EXPECT_EQ(record->GetRefCount(), 1);
    EXPECT_EQ(record->GetTarget(), nullptr) << "the remaining weak pointer learns the target is gone";
    EXPECT_EQ(allocator->GetAllocationCount(), before + 1);

    record->DropReference(record->GetLabel());
    EXPECT_EQ(allocator->GetAllocationCount(), before);
}
