#include "Runtime/Animation/Kinetra/StateMachineRecords.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace kinetra
{
namespace statemachinerecordsdetail
{
template <class T> T* NewRecord(memory::Allocator& allocator)
{
    return new (allocator.Allocate(sizeof(T), 8)) T();
}

template <class T> T** NewPointerArray(uint32_t count, memory::Allocator& allocator)
{
    if (count == 0)
        return nullptr;
    T** array = static_cast<T**>(allocator.Allocate(count * sizeof(T*), 8));
    std::fill_n(array, count, nullptr);
    return array;
}

// The target of the offset pointer stored in the record's 8-byte field `field`, or null.
void* OffsetField(void* record, size_t field)
{
    return reinterpret_cast<OffsetPtr<uint8_t>*>(static_cast<uint8_t*>(record) + 8 * field)->Get();
}
} // namespace statemachinerecordsdetail

using namespace statemachinerecordsdetail;

uint32_t LargestBlendTreeNodeCount(const StateMachineConstant& constant)
{
    uint32_t largest = 0;
    for (const OffsetPtr<StateConstant>& state : constant.m_StateConstantArray)
        for (uint32_t m = 0; m < constant.m_MotionSetCount; ++m)
            if (const BlendTree* tree = StateBlendTree(*state, m))
                largest = std::max(largest, tree->m_Nodes.size());
    return largest;
}

BlendTreeWorkspaceSet* CreateBlendTreeWorkspaceSet(uint32_t count, uint32_t largestNodeCount, uint32_t capacity,
                                                   memory::Allocator& allocator)
{
    BlendTreeWorkspaceSet* set = NewRecord<BlendTreeWorkspaceSet>(allocator);
    if (count == 0)
        return set;
    set->m_Inputs = NewPointerArray<BlendParameters>(count, allocator);
    set->m_Outputs = NewPointerArray<BlendLeafList>(count, allocator);
    set->m_Workspaces = NewPointerArray<BlendTreeScratch>(count, allocator);
    for (uint32_t m = 0; m < count; ++m)
    {
        set->m_Inputs[m] = NewRecord<BlendParameters>(allocator);
        set->m_Outputs[m] = BuildBlendLeafList(capacity, allocator);
        set->m_Workspaces[m] = BuildBlendTreeScratch(largestNodeCount, allocator);
    }
    set->m_Count = count;
    return set;
}

void DestroyBlendTreeWorkspaceSet(BlendTreeWorkspaceSet* set, memory::Allocator& allocator)
{
    if (set == nullptr)
        return;
    for (uint32_t m = 0; m < set->m_Count; ++m)
    {
        if (set->m_Inputs[m] != nullptr)
            set->m_Inputs[m]->~BlendParameters();
        allocator.Deallocate(set->m_Inputs[m]);
        ReleaseBlendLeafList(set->m_Outputs[m], allocator);
        ReleaseBlendTreeScratch(set->m_Workspaces[m], allocator);
    }
    allocator.Deallocate(set->m_Inputs);
    allocator.Deallocate(set->m_Outputs);
    allocator.Deallocate(set->m_Workspaces);
    allocator.Deallocate(set);
}

StateMachineWorkspace* CreateStateMachineWorkspace(const StateMachineConstant& constant, uint32_t capacity,
                                                   memory::Allocator& allocator)
{
    StateMachineWorkspace* workspace = NewRecord<StateMachineWorkspace>(allocator);
    workspace->m_Capacity = capacity;
    workspace->m_BlendTreeSet = CreateBlendTreeWorkspaceSet(constant.m_MotionSetCount,
                                                            LargestBlendTreeNodeCount(constant), capacity, allocator);
    return workspace;
}

void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    DestroyBlendTreeWorkspaceSet(workspace->m_BlendTreeSet, allocator);
    allocator.Deallocate(workspace);
}

StateMachineOutput* CreateStateMachineOutput(const StateMachineConstant&, uint32_t, memory::Allocator& allocator)
{
    return NewRecord<StateMachineOutput>(allocator);
}

void DestroyStateMachineOutput(StateMachineOutput* output, memory::Allocator& allocator)
{
    if (output != nullptr)
        allocator.Deallocate(output);
}

void DestroyThreeArrayRecord(void* record, memory::Allocator& allocator)
{
    if (record == nullptr)
        return;
    for (size_t field : {5, 3, 1})
        allocator.Deallocate(OffsetField(record, field));
    allocator.Deallocate(record);
}

void DestroyTwoArrayRecord(void* record, memory::Allocator& allocator)
{
    if (record == nullptr)
        return;
    for (size_t field : {1, 3})
        allocator.Deallocate(OffsetField(record, field));
    allocator.Deallocate(record);
}

void ReleaseBlock(void* block, memory::Allocator& allocator)
{
    if (block != nullptr)
        allocator.Deallocate(block);
}

ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& constant, memory::Allocator& allocator)
{
    ControllerWorkspace* workspace = NewRecord<ControllerWorkspace>(allocator);
    const uint32_t machines = constant.m_StateMachineCount;
    workspace->m_StateMachineWorkspace = NewPointerArray<StateMachineWorkspace>(machines, allocator);
    workspace->m_StateMachineOutput = NewPointerArray<StateMachineOutput>(machines, allocator);
    workspace->m_StateMachineCount = machines;

    uint32_t motionSets = 0;
    for (uint32_t i = 0; i < machines; ++i)
        motionSets = std::max(motionSets, constant.m_StateMachineArray[i]->m_MotionSetCount);
    if (motionSets != 0)
    {
        workspace->m_MotionSetWeights = static_cast<float*>(allocator.Allocate(motionSets * sizeof(float), 4));
        std::fill_n(workspace->m_MotionSetWeights, motionSets, 0.0f);
    }
    for (uint32_t i = 0; i < machines; ++i)
    {
        const StateMachineConstant& machine = *constant.m_StateMachineArray[i];
        const uint32_t nodes = LargestBlendTreeNodeCount(machine);
        workspace->m_StateMachineOutput[i] = CreateStateMachineOutput(machine, nodes, allocator);
        workspace->m_StateMachineWorkspace[i] = CreateStateMachineWorkspace(machine, nodes, allocator);
    }

    uint32_t bools = 0;
    for (const ValueConstant& value : constant.m_Values->m_ValueArray)
        bools += value.m_Type == kBoolType || value.m_Type == kTriggerType;
    if (bools != 0)
    {
        workspace->m_TriggerResetFlags = static_cast<bool*>(allocator.Allocate(bools, 1));
        std::fill_n(workspace->m_TriggerResetFlags, bools, false);
    }
    return workspace;
}

void DestroyControllerWorkspace(ControllerWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    for (uint32_t i = 0; i < workspace->m_StateMachineCount; ++i)
    {
        DestroyStateMachineOutput(workspace->m_StateMachineOutput[i], allocator);
        DestroyStateMachineWorkspace(workspace->m_StateMachineWorkspace[i], allocator);
    }
    allocator.Deallocate(workspace->m_MotionSetWeights);
    allocator.Deallocate(workspace->m_TriggerResetFlags);
    allocator.Deallocate(workspace->m_StateMachineWorkspace);
    allocator.Deallocate(workspace->m_StateMachineOutput);
    allocator.Deallocate(workspace);
}
} // namespace kinetra
