#include <gtest/gtest.h>

#include "Runtime/Graphics/LODGroupManager.h"

namespace
{
double s_Now = 0.0;

double FakeClock()
{
    return s_Now;
}

// Identities only: the manager never reads a camera.
const Camera& CameraAt(const int& tag)
{
    return *reinterpret_cast<const Camera*>(&tag);
}

class LODGroupManagerTest : public testing::Test
{
protected:
    void SetUp() override { s_Now = 10.0; }

    LODGroupManager manager{0, &FakeClock};
    int first = 0;
    int second = 0;
    int third = 0;
};

TEST_F(LODGroupManagerTest, ACameraGetsTheReservedEntryAtZero)
{
    const LODDataArray data = manager.UpdateCameraLODState(CameraAt(first));
    ASSERT_EQ(data.count, 1u);
    EXPECT_EQ(data.masks[0], 0);
    EXPECT_EQ(data.fades[0], 0.0f);
    EXPECT_EQ(manager.GetCameraStateCount(), 1u);
}

TEST_F(LODGroupManagerTest, UpdatesWithinAMillisecondKeepTheStateAsItWas)
{
    const LODDataArray a = manager.UpdateCameraLODState(CameraAt(first));
    s_Now += 0.0005;
    const LODDataArray b = manager.UpdateCameraLODState(CameraAt(first));
    EXPECT_EQ(a.masks, b.masks);
    EXPECT_EQ(a.fades, b.fades);
    EXPECT_EQ(manager.GetCameraStateCount(), 1u);

    // The second update did not refresh: the state ages from the first.
    s_Now = 10.0 + 0.5008;
    manager.ForgetStaleCameraLODStates();
    EXPECT_EQ(manager.GetCameraStateCount(), 0u);
}

TEST_F(LODGroupManagerTest, AStateIdleForMoreThanHalfASecondGoesAtTheNextCleanUp)
{
    manager.UpdateCameraLODState(CameraAt(first));
    s_Now += 0.3;
    manager.UpdateCameraLODState(CameraAt(second));
    s_Now += 0.25; // first idle 0.55 s, second 0.25 s
    manager.ForgetStaleCameraLODStates();
    ASSERT_EQ(manager.GetCameraStateCount(), 1u);

    // The second camera's state survived; updating it makes no new one.
    manager.UpdateCameraLODState(CameraAt(second));
    EXPECT_EQ(manager.GetCameraStateCount(), 1u);
    s_Now += 0.4;
    manager.ForgetStaleCameraLODStates();
    EXPECT_EQ(manager.GetCameraStateCount(), 1u);
}

TEST_F(LODGroupManagerTest, CleanUpExaminesTheStateMovedIntoARemovedSlot)
{
    manager.UpdateCameraLODState(CameraAt(first));
    manager.UpdateCameraLODState(CameraAt(second));
    manager.UpdateCameraLODState(CameraAt(third));
    s_Now += 0.6;
    manager.ForgetStaleCameraLODStates();
    EXPECT_EQ(manager.GetCameraStateCount(), 0u);
}

TEST_F(LODGroupManagerTest, RemovingACameraKeepsTheOthersData)
{
    manager.UpdateCameraLODState(CameraAt(first));
    const LODDataArray kept = manager.UpdateCameraLODState(CameraAt(second));
    manager.RemoveCameraLODState(CameraAt(first));
    ASSERT_EQ(manager.GetCameraStateCount(), 1u);
    const LODDataArray again = manager.UpdateCameraLODState(CameraAt(second));
    EXPECT_EQ(again.masks, kept.masks);
    EXPECT_EQ(again.fades, kept.fades);
    EXPECT_EQ(manager.GetCameraStateCount(), 1u);

    manager.RemoveCameraLODState(CameraAt(third));
    EXPECT_EQ(manager.GetCameraStateCount(), 1u);
}

TEST_F(LODGroupManagerTest, QualityValuesAreStoredAndNothingElseChanges)
{
    EXPECT_EQ(manager.GetLODBias(), 1.0f);
    EXPECT_EQ(manager.GetMaximumLODLevel(), 0);
    const LODDataArray before = manager.UpdateCameraLODState(CameraAt(first));
    manager.SetLODBias(2.5f);
    manager.SetMaximumLODLevel(3);
    EXPECT_EQ(manager.GetLODBias(), 2.5f);
    EXPECT_EQ(manager.GetMaximumLODLevel(), 3);
    const LODDataArray after = manager.UpdateCameraLODState(CameraAt(first));
    EXPECT_EQ(after.masks, before.masks);
    EXPECT_EQ(after.count, 1u);
    EXPECT_EQ(manager.GetGroupRecordCount(), 1u);
    EXPECT_EQ(manager.GetCameraStateCount(), 1u);
}

TEST(LODFadeValue, FollowsTheRuleForEachMaskShape)
{
    struct Case
    {
        uint8_t current;
        uint8_t renderer;
        float fade;
        float expected;
    };
    const Case cases[] = {
        {0x00, 0x00, 0.3f, 0.0f},                                     // no bits
        {0x00, 0x04, 0.3f, -0.3f},                                    // one bit: min(-fade, 0)
        {0x00, 0x04, -0.3f, 0.0f},                                    //
        {0x00, 0x07, 0.3f, 0.0f},                                     // three bits
        {0x06, 0x06, 0.3f, 0.0f},                                     // every renderer bit current
        {0x02, 0x06, 0.3f, 0.3f},                                     // bit below the highest is current: fade kept
        {0x02, 0x06, 0.0f, 0.0001f},                                  // never 0
        {0x02, 0x06, 0.5f, 0.4999f},                                  // never 0.5 from below
        {0x02, 0x06, 0.50005f, 0.5001f}, {0x02, 0x06, 1.0f, 0.9999f}, //
        {0x04, 0x06, 0.3f, 0.7f},                                     // bit below not current: 1 - fade
        {0x04, 0x06, 0.5f, 0.4999f},                                  //
        {0x04, 0x06, 1.0f, 0.0001f},                                  //
        {0x00, 0x81, 0.2f, 0.8f},                                     // highest bit 7, bit 6 not current
        {0x40, 0x81, 0.2f, 0.2f},                                     //
    };
    for (const Case& c : cases)
    {
        const float value = ComputeLODFadeValue(c.current, c.renderer, c.fade);
        EXPECT_FLOAT_EQ(value, c.expected) << int(c.current) << " " << int(c.renderer) << " " << c.fade;
        if (__builtin_popcount(c.renderer) == 2 && (c.renderer & c.current) != c.renderer)
        {
            EXPECT_NE(value, 0.0f);
            EXPECT_NE(value, 0.5f);
        }
    }
}

TEST(LODGroupManagers, StartUpMakesTheBuiltInManagerAtIndexZero)
{
    LODGroupManager* builtin = GetLODGroupManager();
    ASSERT_NE(builtin, nullptr);
    EXPECT_EQ(builtin->GetManagerIndex(), 0u);

    dynamic_array<LODGroupManager*> managers;
    managers.push_back(nullptr);
    managers.push_back(nullptr);
    managers.push_back(nullptr);
    CollectLODGroupManagers(managers, false);
    ASSERT_EQ(managers.size(), 2u);
    EXPECT_EQ(managers[0], builtin);
    EXPECT_EQ(managers[1], nullptr);
}
} // namespace
