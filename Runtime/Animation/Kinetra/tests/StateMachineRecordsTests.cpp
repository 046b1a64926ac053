#include <gtest/gtest.h>

#include "Runtime/Animation/Kinetra/StateMachineRecords.h"
#include "Runtime/Animation/Kinetra/tests/CountingAllocator.h"
#include "Runtime/Animation/Kinetra/tests/support/ControllerConstantBuilder.h"

using namespace kinetra;
using namespace kinetratests;

TEST(StateMachineRecords, WorkspaceIsSizedByTheLargestTreeAndTheMotionSets)
{
    ControllerDescription d;
    d.parameters = {Parameter("Speed", kFloatType), Parameter("Go", kTriggerType), Parameter("On", kBoolType)};
    StateMachineDescription machine;
    machine.states = {State("A"), State("B")};
    machine.states[1].clips = {-1, 2, 3};
    machine.motionSetCount = 3;
    StateMachineDescription still; // no motion sets at all
    still.states = {State("C")};
    still.states[0].clips = {};
    still.motionSetCount = 0;
    d.stateMachines = {machine, still};
    d.layers = {Layer(0), Layer(1)};
    const BuiltController controller(d);

    CountingAllocator allocator;
    ControllerWorkspace* workspace = CreateControllerWorkspace(controller.Constant(), allocator);
    EXPECT_NE(workspace->m_TriggerResetFlags, nullptr);
    EXPECT_NE(workspace->m_MotionSetWeights, nullptr);
    const StateMachineWorkspace& first = *workspace->m_StateMachineWorkspace[0];
    EXPECT_EQ(first.m_BlendTreeSet->m_Count, 3u);
    EXPECT_EQ(first.m_Capacity, 1u);
    EXPECT_EQ(first.m_BlendTreeSet->m_Outputs[2]->m_Capacity, 1u);
    EXPECT_EQ(workspace->m_StateMachineWorkspace[1]->m_BlendTreeSet->m_Count, 0u);
    EXPECT_EQ(workspace->m_StateMachineWorkspace[1]->m_BlendTreeSet->m_Inputs, nullptr);
    const StateMachineOutput& output = *workspace->m_StateMachineOutput[0];
    EXPECT_EQ(output.m_CurrentMessageMask, kNoStateMessageYet);
    EXPECT_EQ(output.m_NextMessageMask, kNoStateMessageYet);
    EXPECT_FALSE(output.m_Interrupted);

    StateMachineMemory* memory = CreateStateMachineMemory(*controller.Constant().m_StateMachineArray[1], allocator);
    EXPECT_TRUE(memory->m_MotionSetAutoWeightArray.IsNull());
    DestroyStateMachineMemory(memory, allocator);
    DestroyControllerWorkspace(workspace, allocator);
    EXPECT_EQ(allocator.Live(), 0u);
    EXPECT_EQ(allocator.Foreign(), 0u);
}

TEST(StateMachineRecords, ParametersWithoutBoolsGetNoTriggerFlags)
{
    ControllerDescription d;
    d.parameters = {Parameter("Speed", kFloatType), Parameter("Count", kIntType)};
    const BuiltController controller(d);
    CountingAllocator allocator;
    ControllerWorkspace* workspace = CreateControllerWorkspace(controller.Constant(), allocator);
    EXPECT_EQ(workspace->m_TriggerResetFlags, nullptr);
    EXPECT_EQ(workspace->m_StateMachineWorkspace, nullptr);
    EXPECT_EQ(workspace->m_MotionSetWeights, nullptr);
    DestroyControllerWorkspace(workspace, allocator);
    EXPECT_EQ(allocator.Live(), 0u);
}

TEST(StateMachineRecords, DestroyingNothingDoesNothing)
{
    CountingAllocator allocator;
    DestroyStateMachineWorkspace(nullptr, allocator);
    DestroyBlendTreeWorkspaceSet(nullptr, allocator);
    DestroyStateMachineOutput(nullptr, allocator);
    DestroyControllerWorkspace(nullptr, allocator);
    DestroyThreeArrayRecord(nullptr, allocator);
    DestroyTwoArrayRecord(nullptr, allocator);
    ReleaseBlock(nullptr, allocator);
    EXPECT_EQ(allocator.Foreign(), 0u);
}

// A record of three counted arrays, its second, fourth and sixth fields pointing at separate blocks.
TEST(StateMachineRecords, ThreeArrayRecordFreesItsArraysThenItself)
{
    struct Record
    {
        uint32_t count0;
        OffsetPtr<float> first;
        uint32_t count1;
        OffsetPtr<float> second;
        uint32_t count2;
        OffsetPtr<float> third;
    };
    CountingAllocator allocator;
    Record* record = new (allocator.Allocate(sizeof(Record), 8)) Record();
    record->first.Set(static_cast<float*>(allocator.Allocate(4, 4)));
    record->third.Set(static_cast<float*>(allocator.Allocate(4, 4)));
    DestroyThreeArrayRecord(record, allocator);
    EXPECT_EQ(allocator.Live(), 0u);
    EXPECT_EQ(allocator.Foreign(), 0u);
}
