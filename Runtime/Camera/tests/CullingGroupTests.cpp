#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/Culling/CullingGroup.h"
#include "Runtime/Camera/Culling/CullingGroupScriptService.h"
#include "Runtime/Camera/tests/CameraTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
// Records what the script side would receive.
class RecordingScriptService : public CullingGroupScriptService
{
public:
    void SendEvents(uint64_t handle, const CullingGroupEvent* events, int count) override
    {
        calls.push_back(std::vector<CullingGroupEvent>(events, events + count));
        handles.push_back(handle);
    }
    void FreeHandle(uint64_t handle) override { freed.push_back(handle); }

    std::vector<std::vector<CullingGroupEvent>> calls;
    std::vector<uint64_t> handles;
    std::vector<uint64_t> freed;
};

class CullingGroupTest : public CameraTest
{
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        SetCullingGroupScriptService(&m_Service);
        m_Camera->SetFar(100.0f);
    }
    void TearDown() override
    {
        SetCullingGroupScriptService(nullptr);
        CameraTest::TearDown();
    }
    void Cull(Camera& camera)
    {
        CameraCullingOutput output;
        camera.Cull(output, 0);
        ASSERT_TRUE(output.isCulled);
    }
    // A point in front of the camera at the given depth.
    Vector3f InFront(float depth) const
    {
        const Matrix4x4f cameraToWorld = m_Camera->GetCameraToWorldMatrix();
        return Vector3f(-cameraToWorld.Get(0, 2), -cameraToWorld.Get(1, 2), -cameraToWorld.Get(2, 2)) * depth;
    }

    RecordingScriptService m_Service;
};

TEST_F(CullingGroupTest, ASphereGetsTheBandOfItsDistance)
{
    const BoundingSphere spheres[] = {{Vector3f(6, 0, 0), 1.0f}, {Vector3f(3, 0, 0), 1.0f}, {Vector3f(20, 0, 0), 1.0f}};
    const float bands[] = {25.0f, 100.0f};
    // Handles keep all their bits: the managed runtime's are 64 bits wide, all set for none.
    constexpr uint64_t kScript = 0x100000007ull;
    constexpr uint64_t kNone = ~0ull;
    CullingGroup* group = new CullingGroup(kScript, kNone);
    group->SetSpheres(spheres, 3);
    group->SetBandDistances(bands, 2);
    group->SetTargetCamera(m_Camera->GetInstanceID() + 1);
    Cull(*m_Camera);
    EXPECT_EQ(group->GetState(0), 1) << "t = 35";
    EXPECT_EQ(group->GetState(1), 0) << "t = 8";
    EXPECT_EQ(group->GetState(2), 2) << "t = 399";
    EXPECT_TRUE(m_Service.calls.empty()) << "another camera's group hears nothing";
    group->Destroy();
    EXPECT_EQ(m_Service.freed, (std::vector<uint64_t>{kScript, kNone}));
}

TEST_F(CullingGroupTest, TheTargetCameraSendsTwoBatchesEveryCull)
{
    const BoundingSphere spheres[] = {{InFront(10.0f), 1.0f}, {InFront(-10.0f), 1.0f}, {InFront(50.0f), 1.0f}};
    const float bands[] = {400.0f};
    CullingGroup* group = new CullingGroup(0x300000003ull, 4);
    group->SetSpheres(spheres, 3);
    group->SetBandDistances(bands, 1);
    group->SetTargetCamera(m_Camera->GetInstanceID());
    Cull(*m_Camera);
    ASSERT_EQ(m_Service.calls.size(), 2u);
    // Sphere 0 is visible in band 0; sphere 1 is behind; sphere 2 is visible but past the last band.
    ASSERT_EQ(m_Service.calls[0].size(), 1u);
    EXPECT_EQ(m_Service.calls[0][0].index, 0);
    EXPECT_EQ(m_Service.calls[0][0].previousState, 0);
    EXPECT_EQ(m_Service.calls[0][0].currentState, 0x80);
    ASSERT_EQ(m_Service.calls[1].size(), 1u);
    EXPECT_EQ(m_Service.calls[1][0].index, 2);
    EXPECT_EQ(m_Service.calls[1][0].currentState, 1) << "clamped: not visible";
    EXPECT_EQ(m_Service.handles[0], 0x300000003ull);

    Cull(*m_Camera);
    ASSERT_EQ(m_Service.calls.size(), 4u);
    EXPECT_TRUE(m_Service.calls[2].empty() && m_Service.calls[3].empty()) << "no change, still two calls";
    group->Destroy();
}

TEST_F(CullingGroupTest, AnotherCamerasCullClearsTheVisibleBitsWithoutBands)
{
    const BoundingSphere spheres[] = {{InFront(10.0f), 1.0f}};
    CullingGroup* group = new CullingGroup(1, 2);
    group->SetSpheres(spheres, 1);
    group->SetTargetCamera(m_Camera->GetInstanceID());
    Cull(*m_Camera);
    EXPECT_EQ(group->GetState(0), 0x80);
    group->SetTargetCamera(m_Camera->GetInstanceID() + 1);
    Cull(*m_Camera);
    EXPECT_EQ(group->GetState(0), 0);
    group->Destroy();
}

TEST_F(CullingGroupTest, AFinalisedGroupIsDestroyedOnTheMainThread)
{
    CullingGroup* first = new CullingGroup(11, 12);
    CullingGroup* second = new CullingGroup(13, 14);
    EXPECT_EQ(second->GetListIndex(), static_cast<int32_t>(CullingGroup::GetList().size()) - 1);
    LogCapture log;
    std::thread collector([first] { CullingGroup::DestroyFromFinalizer(first); });
    collector.join();
    EXPECT_EQ(log.Count("Culling group was not disposed. You have to call Dispose explicitly from the main thread. "
                        "This will likely result in a crash."),
              1);
    EXPECT_TRUE(m_Service.freed.empty()) << "not destroyed on the collector's thread";
    const size_t listed = CullingGroup::GetList().size();
    Cull(*m_Camera);
    EXPECT_EQ(CullingGroup::GetList().size(), listed - 1);
    EXPECT_EQ(m_Service.freed, (std::vector<uint64_t>{11, 12}));
    EXPECT_EQ(CullingGroup::GetList()[static_cast<size_t>(second->GetListIndex())], second);
    second->Destroy();
}
} // namespace
