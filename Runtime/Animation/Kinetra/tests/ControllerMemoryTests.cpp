#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Runtime/Animation/Kinetra/Avatar.h"
#include "Runtime/Animation/Kinetra/ControllerMemory.h"
#include "Runtime/Animation/Kinetra/StateMachineMemory.h"
#include "Runtime/Animation/Kinetra/ValueArray.h"
#include "Runtime/Animation/Kinetra/tests/CountingAllocator.h"
#include "Runtime/Animation/Kinetra/tests/KinetraImage.h"
#include "Runtime/Animation/Kinetra/tests/support/ControllerConstantBuilder.h"
#include "Runtime/Serialize/BlobSizeCounter.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transfer/RenamedFieldRegistry.h"

using namespace kinetra;
using namespace kinetratests;

namespace controllermemorytests
{
// Three layers over two state machines (the second synced into the first's second motion set),
// a float, an int and a trigger.
ControllerDescription TwoMachines()
{
    ControllerDescription d;
    d.parameters = {Parameter("Speed", kFloatType, 2.5f), Parameter("Count", kIntType, 4),
                    Parameter("Jump", kTriggerType, 1)};
    d.layers = {Layer(0), Layer(1, 0, 0.25f), Layer(0, 1, 0.5f)};
    d.layers[1].blendingMode = kLayerBlendingAdditive;
    StateMachineDescription first;
    first.states = {State("Idle"), State("Walk")};
    first.defaultState = 1;
    first.motionSetCount = 2;
    StateMachineDescription second;
    second.states = {State("Wave")};
    d.stateMachines = {first, second};
    return d;
}
} // namespace controllermemorytests

using namespace controllermemorytests;

TEST(ControllerMemory, StartsFromTheConstantsDefaults)
{
    CountingAllocator allocator;
    const BuiltController controller(TwoMachines());
    ASSERT_EQ(FindControllerConstantFault(controller.Constant()), nullptr);
    ControllerMemory* memory = CreateControllerMemory(controller.Constant(), allocator);
    EXPECT_EQ(memory->m_FirstEval, kNotEvaluated);
    EXPECT_FALSE(memory->m_InPlayback);
    EXPECT_EQ(memory->m_LayerWeights[1], 0.25f);
    EXPECT_EQ(memory->m_Values->m_FloatValues[0], 2.5f);
    EXPECT_EQ(memory->m_Values->m_IntValues[0], 4);
    EXPECT_TRUE(memory->m_Values->m_BoolValues[0]);
    const StateMachineMemory& machine = *memory->m_StateMachineMemory[0];
    EXPECT_EQ(machine.m_CurrentStateIndex, 1u);
    EXPECT_EQ(machine.m_MotionSetCount, 2u);
    EXPECT_EQ(machine.m_TransitionIndex, -1);
    EXPECT_EQ(machine.m_TransitionSourceStateIndex, -1);
    EXPECT_EQ(machine.m_TransitionType, kTransitionStarted);
    EXPECT_FALSE(machine.m_InTransition);
    DestroyControllerMemory(memory, allocator);
    EXPECT_EQ(allocator.Live(), 0u);
    EXPECT_EQ(allocator.Foreign(), 0u);
}

TEST(ControllerMemory, DefaultsAreCopiedKindByKindUpToTheSmallerCount)
{
    CountingAllocator allocator;
    ControllerDescription d = TwoMachines();
    d.parameters.insert(d.parameters.begin() + 1, Parameter("Lean", kFloatType, 7));
    BuiltController controller(d);
    controller.Constant().m_DefaultValues->m_FloatCount = 1;
    ControllerMemory* memory = CreateControllerMemory(controller.Constant(), allocator);
    EXPECT_EQ(memory->m_Values->m_FloatCount, 2u);
    EXPECT_EQ(memory->m_Values->m_FloatValues[0], 2.5f);
    EXPECT_EQ(memory->m_Values->m_FloatValues[1], 0.0f);
    EXPECT_EQ(memory->m_Values->m_IntValues[0], 4);
    DestroyControllerMemory(memory, allocator);
}

TEST(ControllerMemory, NoLayersOrMachinesLeaveTheirArraysNull)
{
    CountingAllocator allocator;
    const BuiltController controller(ControllerDescription{});
    ControllerMemory* memory = CreateControllerMemory(controller.Constant(), allocator);
    EXPECT_TRUE(memory->m_LayerWeights.IsNull());
    EXPECT_TRUE(memory->m_StateMachineMemory.IsNull());
    ControllerInput* input = CreateControllerInput(controller.Constant(), allocator);
    EXPECT_EQ(input->m_GotoStateRequests, nullptr);
    EXPECT_EQ(input->m_Speed, 1.0f);
    EXPECT_EQ(kinetratests::WriteImage(*memory).size(), 48u + 96u);
    DestroyControllerInput(input, allocator);
    DestroyControllerMemory(memory, allocator);
    DestroyControllerMemory(nullptr, allocator);
    DestroyControllerInput(nullptr, allocator);
    EXPECT_EQ(allocator.Live(), 0u);
}

// The record, the slots, each machine's memory with its auto weights, the layer weights, then the
// value array with its arrays; read back at another address.
TEST(ControllerMemory, ImageLaysOutDepthFirstAndReadsTheSameElsewhere)
{
    CountingAllocator allocator;
    const BuiltController controller(TwoMachines());
    ControllerMemory* memory = CreateControllerMemory(controller.Constant(), allocator);
    memory->m_StateMachineMemory[0]->m_MotionSetAutoWeightArray[1] = 0.75f;
    memory->m_StateMachineMemory[1]->m_TransitionStartTime = 0.3f;
    memory->m_StateMachineMemory[1]->m_CleanAfterTransition = true;
    memory->m_FirstEval = kEvaluatedBefore;
    const dynamic_array<uint8_t> image = kinetratests::WriteImage(*memory);
    DestroyControllerMemory(memory, allocator);

    const PlacedImage placed(image);
    const ControllerMemory& read = placed.As<ControllerMemory>();
    const StateMachineMemory& first = *read.m_StateMachineMemory[0];
    const StateMachineMemory& second = *read.m_StateMachineMemory[1];
    const size_t positions[] = {placed.Offset(read.m_StateMachineMemory.Get()),
                                placed.Offset(&first),
                                placed.Offset(first.m_MotionSetAutoWeightArray.Get()),
                                placed.Offset(&second),
                                placed.Offset(second.m_MotionSetAutoWeightArray.Get()),
                                placed.Offset(read.m_LayerWeights.Get()),
                                placed.Offset(read.m_Values.Get()),
                                placed.Offset(read.m_Values->m_FloatValues.Get()),
                                placed.Offset(read.m_Values->m_IntValues.Get()),
                                placed.Offset(read.m_Values->m_BoolValues.Get())};
    const size_t expected[] = {48, 64, 160, 168, 264, 268, 280, 376, 380, 384};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(positions[i], expected[i]) << i;
    EXPECT_EQ(image.size(), 385u);
    EXPECT_EQ(first.m_MotionSetAutoWeightArray[1], 0.75f);
    EXPECT_EQ(first.m_CurrentStateIndex, 1u);
    EXPECT_EQ(second.m_TransitionIndex, -1);
    EXPECT_EQ(second.m_TransitionSourceStateIndex, -1);
    EXPECT_EQ(second.m_TransitionStartTime, 0.3f);
    EXPECT_TRUE(second.m_CleanAfterTransition);
    EXPECT_EQ(read.m_LayerWeights[2], 0.5f);
    EXPECT_EQ(read.m_Values->m_FloatValues[0], 2.5f);
    EXPECT_TRUE(read.m_Values->m_BoolValues[0]);
    EXPECT_EQ(read.m_FirstEval, kEvaluatedBefore);
}

// A record's inline size is the record alone, whatever its pointers reach, rounded to its alignment
// before and after.
TEST(ControllerMemory, InlineSizesLeaveWhatPointersReachOut)
{
    CountingAllocator allocator;
    const BuiltController controller(TwoMachines());
    ControllerMemory* memory = CreateControllerMemory(controller.Constant(), allocator);
    AvatarPersistentState avatar;
    auto size = [](const auto& record, int64_t start = 0, uint32_t flags = BlobSizeCounter::kEightByteOffsetPtrs)
    {
        BlobSizeCounter counter;
        counter.size = start;
        counter.flags = flags;
        InlineSize(record, counter);
        return counter.size;
    };
    EXPECT_EQ(size(*memory), 48);
    EXPECT_EQ(size(*memory->m_StateMachineMemory[0]), 96);
    EXPECT_EQ(size(*memory->m_Values), 96);
    EXPECT_EQ(size(avatar), 176);
    // Added to what the counter holds, from the record's alignment on.
    EXPECT_EQ(size(*memory, 4), 8 + 48);
    EXPECT_EQ(size(avatar, 20), 32 + 176);
    // Four-byte offsets: 4 + 4 + 4 + 4 + 4 + 4 + 1, rounded to 8.
    EXPECT_EQ(size(*memory, 0, 0), 32);
    DestroyControllerMemory(memory, allocator);
    EXPECT_EQ(allocator.Live(), 0u);
}

TEST(ControllerMemory, MachineWithoutMotionSetsHasNoWeightsInItsImage)
{
    CountingAllocator allocator;
    StateMachineConstant constant;
    StateMachineMemory* memory = CreateStateMachineMemory(constant, allocator);
    EXPECT_TRUE(memory->m_MotionSetAutoWeightArray.IsNull());
    EXPECT_EQ(kinetratests::WriteImage(*memory).size(), 96u);
    DestroyStateMachineMemory(memory, allocator);
    DestroyStateMachineMemory(nullptr, allocator);
    EXPECT_EQ(allocator.Live(), 0u);
}

TEST(ControllerMemory, AvatarStateImageIsItsRecord)
{
    AvatarPersistentState avatar;
    avatar.m_FirstEval = false;
    avatar.m_LeftFootX.t = {1, 2, 3, 0};
    avatar.m_Pivot = {4, 5, 6, 0};
    avatar.m_PivotWeight = 0.5f;
    avatar.m_SkeletonPoseOutputReady = true;
    const dynamic_array<uint8_t> image = kinetratests::WriteImage(avatar);
    ASSERT_EQ(image.size(), 176u);
    const PlacedImage placed(image);
    const AvatarPersistentState& read = placed.As<AvatarPersistentState>();
    EXPECT_EQ(read.m_LeftFootX.t.y, 2.0f);
    EXPECT_EQ(read.m_RightFootX.q.w, 1.0f);
    EXPECT_EQ(read.m_Pivot.z, 6.0f);
    EXPECT_EQ(read.m_PivotWeight, 0.5f);
    EXPECT_FALSE(read.m_FirstEval);
    EXPECT_TRUE(read.m_SkeletonPoseOutputReady);
}

TEST(ControllerConstant, FormerFieldNamesAreRegistered)
{
    struct Rename
    {
        const char* type;
        const char* name;
        const char* former;
    } const renames[] = {{"ControllerConstant", "m_LayerCount", "m_HumanLayerCount"},
                         {"ControllerConstant", "m_LayerArray", "m_HumanLayerArray"},
                         {"StateConstant", "m_PathID", "m_ID"},
                         {"AvatarConstant", "m_AvatarSkeleton", "m_Skeleton"},
                         {"AvatarConstant", "m_AvatarSkeletonPose", "m_SkeletonPose"}};
    for (const auto& [type, name, former] : renames)
    {
        const RenamedFieldRegistry::OldNameSet* names = FindRenamedFieldSet(GetRenamedFieldRegistry(), type, name);
        ASSERT_NE(names, nullptr) << name;
        EXPECT_NE(std::find(names->begin(), names->end(), former), names->end()) << name;
    }
}

TEST(ControllerConstant, IndicesOutOfRangeRefuseTheController)
{
    const std::vector<std::pair<const char*, std::function<void(ControllerDescription&)>>> cases = {
        {"default state", [](ControllerDescription& d) { d.stateMachines[0].defaultState = 2; }},
        {"transition destination",
         [](ControllerDescription& d) { d.stateMachines[0].states[0].transitions = {Transition(2)}; }},
        {"selector destination",
         [](ControllerDescription& d) { d.stateMachines[0].anyState = {Transition(kSelectorDestinationBase)}; }},
        {"selector transition",
         [](ControllerDescription& d)
         {
             SelectorDescription selector;
             selector.transitions = {SelectorTransition(kSelectorDestinationBase + 1)};
             d.stateMachines[0].selectors = {selector};
         }},
        {"layer machine", [](ControllerDescription& d) { d.layers[1].stateMachine = 2; }},
        {"layer motion set", [](ControllerDescription& d) { d.layers[2].motionSet = 2; }},
    };
    for (const auto& [what, spoil] : cases)
    {
        ControllerDescription d = TwoMachines();
        spoil(d);
        const BuiltController controller(d);
        LogCapture log;
        EXPECT_FALSE(CheckControllerConstant(&controller.Constant(), "Hero")) << what;
        EXPECT_TRUE(log.Contains("The Animator Controller (Hero) you have used is not valid. Animations will not play"))
            << what;
    }
    BuiltController slots(TwoMachines());
    slots.Constant().m_Values->m_ValueArray[1].m_Index = 1; // the only int
    EXPECT_NE(FindControllerConstantFault(slots.Constant()), nullptr);
    LogCapture log;
    EXPECT_FALSE(CheckControllerConstant(nullptr, "Empty"));
    EXPECT_TRUE(CheckControllerConstant(&BuiltController(TwoMachines()).Constant(), "Hero"));
    EXPECT_EQ(log.Count("is not valid"), 1);
}
