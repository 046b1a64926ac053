#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/BatchDelete.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/tests/support/ObjectTestSupport.h"

namespace
{
std::vector<int32_t> MakeObjects(int count)
{
    std::vector<int32_t> ids;
    for (int i = 0; i < count; i++)
        ids.push_back(NewTestObject<TestComponent>()->GetInstanceID());
    return ids;
}

TEST(BatchDelete, UnregistersAtOnceAndDestroysOnTheWorker)
{
    StartBatchDeleteObjects();
    ASSERT_TRUE(IsBatchDeleteRunning());
    std::vector<int32_t> ids = MakeObjects(590);
    ids.insert(ids.begin() + 100, {-999999, 0, 777777});
    ids.insert(ids.end(), {-999997, -999995, -999993, -999991, -999989, -999987, -999985});
    ASSERT_EQ(ids.size(), 600u);
    const int destroyedBefore = TestComponent::s_Destroyed.load();

    DestroyObjectsByInstanceIDs(ids.data(), ids.size());
    for (int32_t id : ids)
        ASSERT_EQ(DereferencePPtr(id), nullptr);

    StopBatchDeleteObjects();
    EXPECT_FALSE(IsBatchDeleteRunning());
    EXPECT_EQ(TestComponent::s_Destroyed.load() - destroyedBefore, 590);
}

TEST(BatchDelete, BatchesHoldAtMost256AndUnfilledEntriesAreSkipped)
{
    StartBatchDeleteObjects();
    BatchDelete batch = BeginBatchDelete(600);
    EXPECT_EQ(batch.capacity, 256);
    EXPECT_EQ(batch.size, 0);
    const std::vector<int32_t> ids = MakeObjects(2);
    const int destroyedBefore = TestComponent::s_Destroyed.load();
    batch.objects[0] = DereferencePPtr(ids[0]);
    batch.objects[1] = DereferencePPtr(ids[1]);
    batch.size = 2;
    CommitBatchDelete(batch);
    StopBatchDeleteObjects();
    EXPECT_EQ(TestComponent::s_Destroyed.load() - destroyedBefore, 2);
}

TEST(BatchDelete, WithoutTheWorkerObjectsAreDestroyedInPlace)
{
    ASSERT_FALSE(IsBatchDeleteRunning());
    const std::vector<int32_t> ids = MakeObjects(3);
    const int destroyedBefore = TestComponent::s_Destroyed.load();
    DestroyObjectsByInstanceIDs(ids.data(), ids.size());
    EXPECT_EQ(TestComponent::s_Destroyed.load() - destroyedBefore, 3);
    EXPECT_EQ(DereferencePPtr(ids[0]), nullptr);
}
} // namespace
