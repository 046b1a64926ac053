#include <gtest/gtest.h>

#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmOneAxis.h"
#include "managed/game/input/tests/HelmTestWorld.h"

namespace Game
{
namespace
{
using HelmAxisTest = HelmInputTest;

TEST_F(HelmAxisTest, AButtonHeldFromTickTenIsPressedOnceAndRepeatsOnRealTime)
{
    HelmInputManager::RunSetup();
    ScriptedDevice* device = pravix::NewObject<ScriptedDevice>("pad", 0);
    device->AddControl(15, pravix::Literal<"FaceButton1">());
    HelmInputManager::AttachDevice(device);
    std::vector<uint64_t> pressed, repeated;
    for (uint64_t tick = 1; tick <= 46; tick++)
    {
        if (tick == 10)
            device->Hold(15, 1.0f);
        Tick(tick);
        if (device->FaceButton1()->WasPressedThisTick())
            pressed.push_back(tick);
        if (device->FaceButton1()->RepeatedThisTick())
            repeated.push_back(tick);
    }
    EXPECT_EQ(pressed, std::vector<uint64_t>({10}));
    // 0.8 s after the press at 10/32 s, then every 0.1 s, each on the first tick at or after it is due.
    EXPECT_EQ(repeated, std::vector<uint64_t>({36, 40, 44}));
}

struct FeedCase
{
    const char* name;
    std::vector<float> values;
    bool lastTaken;
    float value;
    bool pressed;
};

TEST_F(HelmAxisTest, TheLargestMagnitudeOfATickWinsAndTheFirstOfEqualOnesStays)
{
    const FeedCase cases[] = {
        {"stronger negative", {0.4f, -0.6f}, true, -0.6f, true},
        {"equal magnitudes", {0.5f, -0.5f}, false, 0.5f, true},
        {"zero on a fresh tick", {0.0f}, false, 0.0f, false},
    };
    for (const FeedCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        HelmOneAxis* axis = pravix::NewObject<HelmOneAxis>();
        bool taken = false;
        for (float value : c.values)
            taken = axis->FeedValue(value, 1, 0.0f);
        axis->Commit();
        EXPECT_EQ(taken, c.lastTaken);
        EXPECT_FLOAT_EQ(axis->Value(), c.value);
        EXPECT_EQ(axis->IsPressed(), c.pressed);
    }
}

TEST_F(HelmAxisTest, AStateFedAfterAValueRewritesTheValueFromTheCombinedState)
{
    HelmOneAxis* axis = pravix::NewObject<HelmOneAxis>();
    axis->FeedValue(0.3f, 1, 0.0f);
    axis->FeedState(false, 1, 0.0f);
    axis->Commit();
    EXPECT_FLOAT_EQ(axis->Value(), 1.0f);
    EXPECT_TRUE(axis->IsPressed());
}

TEST_F(HelmAxisTest, AChangeWithinTheToleranceLeavesTheChangeTick)
{
    HelmOneAxis* axis = pravix::NewObject<HelmOneAxis>();
    axis->FeedValueAndCommit(0.5f, 1, 0.0f);
    axis->FeedValueAndCommit(0.5f + 1e-8f, 2, 0.0f);
    EXPECT_EQ(axis->ChangeTick(), 1u);
    EXPECT_FALSE(axis->HasChanged());
    axis->FeedValueAndCommit(0.6f, 3, 0.0f);
    EXPECT_EQ(axis->ChangeTick(), 3u);
}

TEST_F(HelmAxisTest, AnOlderTickOrANewerOneBeforeTheCommitIsRefusedAndChangesNothing)
{
    HelmOneAxis* older = pravix::NewObject<HelmOneAxis>();
    older->FeedValueAndCommit(0.5f, 6, 0.0f);
    EXPECT_THROW(older->FeedValue(0.9f, 5, 0.0f), pravix::InvalidOperationException*);
    EXPECT_FLOAT_EQ(older->NextRawValue(), 0.5f);

    HelmOneAxis* uncommitted = pravix::NewObject<HelmOneAxis>();
    uncommitted->FeedValue(0.5f, 6, 0.0f);
    EXPECT_THROW(uncommitted->FeedState(true, 7, 0.0f), pravix::InvalidOperationException*);
    uncommitted->Commit();
    EXPECT_FLOAT_EQ(uncommitted->Value(), 0.5f);
    EXPECT_EQ(uncommitted->ChangeTick(), 6u);
}

struct ShapeCase
{
    float lower, upper, threshold;
    bool raw;
    float raw_value, value;
    bool pressed;
};

TEST_F(HelmAxisTest, DeadZonesAndThresholdShapeTheCommittedValue)
{
    const ShapeCase cases[] = {
        {0.2f, 0.9f, 0.0f, false, 0.1f, 0.0f, false},    {0.2f, 0.9f, 0.0f, false, 0.55f, 0.5f, true},
        {0.2f, 0.9f, 0.0f, false, 0.95f, 1.0f, true},    {0.2f, 0.9f, 0.0f, false, -0.55f, -0.5f, true},
        {0.2f, 0.9f, 0.0f, true, 0.1f, 0.1f, true},      {0.0f, 1.0f, 0.5f, false, 0.5f, 0.5f, false},
        {0.0f, 1.0f, 0.5f, false, -0.51f, -0.51f, true},
    };
    for (const ShapeCase& c : cases)
    {
        SCOPED_TRACE(c.raw_value);
        HelmOneAxis* axis = pravix::NewObject<HelmOneAxis>();
        axis->SetLowerDeadZone(c.lower);
        axis->SetUpperDeadZone(c.upper);
        axis->SetPressThreshold(c.threshold);
        axis->SetRaw(c.raw);
        axis->FeedValueAndCommit(c.raw_value, 1, 0.0f);
        EXPECT_NEAR(axis->Value(), c.value, 1e-6f);
        EXPECT_FLOAT_EQ(axis->RawValue(), c.raw_value);
        EXPECT_EQ(axis->IsPressed(), c.pressed);
    }
}

TEST_F(HelmAxisTest, SettersClampToTheUnitRange)
{
    HelmOneAxis* axis = pravix::NewObject<HelmOneAxis>();
    axis->SetLowerDeadZone(-0.5f);
    axis->SetUpperDeadZone(1.5f);
    axis->SetPressThreshold(2.0f);
    EXPECT_EQ(axis->LowerDeadZone(), 0.0f);
    EXPECT_EQ(axis->UpperDeadZone(), 1.0f);
    EXPECT_EQ(axis->PressThreshold(), 1.0f);
}

TEST_F(HelmAxisTest, UpdateFromSidesTakesTheStrongerSideWithTheTighterDeadZones)
{
    HelmOneAxis* left = pravix::NewObject<HelmOneAxis>();
    HelmOneAxis* right = pravix::NewObject<HelmOneAxis>();
    left->SetLowerDeadZone(0.2f);
    right->SetUpperDeadZone(0.9f);
    left->FeedValueAndCommit(0.55f, 1, 0.0f);
    right->FeedValueAndCommit(0.3f, 1, 0.0f);
    HelmOneAxis* axis = pravix::NewObject<HelmOneAxis>();
    axis->UpdateFromSides(left, right, 1);
    EXPECT_NEAR(axis->Value(), -0.5f, 1e-6f);
    EXPECT_THROW(axis->UpdateFromSides(nullptr, right, 2), pravix::NullReferenceException*);
}
} // namespace
} // namespace Game
