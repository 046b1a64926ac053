#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "Runtime/Core/Containers/CanvasBatchData.h"

namespace
{
class CountedObject : public ThreadSharedObject
{
public:
    explicit CountedObject(int* destroyed) : m_Destroyed(destroyed) {}
    ~CountedObject() override { (*m_Destroyed)++; }

private:
    int* m_Destroyed;
};

CountedObject* NewCounted(int* destroyed, MemLabel label)
{
    return new (AllocateWithLabel(sizeof(CountedObject), 16, label, 0, __FILE__, __LINE__)) CountedObject(destroyed);
}

class RecordingJobs : public GeometryJobService
{
public:
    void EndGeometryJob(uint32_t handle) override { ended.push_back(handle); }
    std::vector<uint32_t> ended;
};

TEST(CanvasBatchData, ReleaseDropsEverythingOnceAndSharedObjectsOutliveOtherHolders)
{
    RecordingJobs jobs;
    SetGeometryJobService(&jobs);
    int destroyed = 0;
    CanvasBatchData<int, float> data;
    data.batches.push_back(1);
    data.batchData.push_back(2.0f);
    CountedObject* heldElsewhere = NewCounted(&destroyed, kMemShader);
    heldElsewhere->AddReference();
    data.renderObjects.push_back(heldElsewhere);
    data.renderObjects.push_back(NewCounted(&destroyed, kMemShader));
    data.geometry[0] = NewCounted(&destroyed, kMemGeometry);
    data.batchCount = 2;
    data.geometryValue = 99;
    data.geometryJob = 7;

    data.Release();
    EXPECT_EQ(destroyed, 2) << "the render thread's reference keeps one object alive";
    EXPECT_EQ(jobs.ended, std::vector<uint32_t>{7});
    EXPECT_TRUE(data.batches.empty());
    EXPECT_TRUE(data.renderObjects.empty());
    EXPECT_EQ(data.geometry[0], nullptr);
    EXPECT_EQ(data.batchCount, 0);
    EXPECT_EQ(data.geometryValue, 0u);
    EXPECT_EQ(data.geometryJob, 0u);

    data.Release();
    EXPECT_EQ(destroyed, 2) << "a second release finds nothing to drop";
    EXPECT_EQ(jobs.ended, (std::vector<uint32_t>{7, 0}));
    heldElsewhere->DropReference(kMemShader);
    EXPECT_EQ(destroyed, 3);
    SetGeometryJobService(nullptr);
}
} // namespace
