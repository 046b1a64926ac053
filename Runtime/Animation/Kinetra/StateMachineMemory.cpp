#include "Runtime/Animation/Kinetra/StateMachineMemory.h"

#include <algorithm>
#include <new>

#include "Runtime/Animation/Kinetra/KinetraBlobWriter.h"
#include "Runtime/Serialize/BlobSizeCounter.h"

namespace kinetra
{
StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& constant, memory::Allocator& allocator)
{
    StateMachineMemory* memory = new (allocator.Allocate(sizeof(StateMachineMemory), 8)) StateMachineMemory();
    memory->m_MotionSetCount = constant.m_MotionSetCount;
    if (constant.m_MotionSetCount != 0)
    {
        float* weights = static_cast<float*>(allocator.Allocate(constant.m_MotionSetCount * sizeof(float), 4));
        std::fill_n(weights, constant.m_MotionSetCount, 0.0f);
        memory->m_MotionSetAutoWeightArray.Set(weights);
    }
    memory->m_CurrentStateIndex = constant.m_DefaultState;
    return memory;
}

void DestroyStateMachineMemory(StateMachineMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    allocator.Deallocate(memory->m_MotionSetAutoWeightArray.Get());
    allocator.Deallocate(memory);
}

namespace
{
template <class Transfer> void TransferMembers(const StateMachineMemory& memory, Transfer& transfer)
{
    transfer.U32(memory.m_MotionSetCount);
    transfer.FloatArray(memory.m_MotionSetAutoWeightArray.Get(), memory.m_MotionSetCount);
    for (uint32_t value : {memory.m_CurrentStateIndex, memory.m_NextStateIndex, memory.m_ExitStateIndex})
        transfer.U32(value);
    transfer.I32(memory.m_TransitionIndex);
    transfer.I32(memory.m_TransitionSourceStateIndex);
    transfer.U32(memory.m_TransitionType);
    for (float value :
         {memory.m_CurrentStatePreviousTime, memory.m_NextStatePreviousTime, memory.m_CurrentStateDuration,
          memory.m_NextStateDuration, memory.m_ExitStateDuration, memory.m_CurrentStateSpeedModifier,
          memory.m_NextStateSpeedModifier, memory.m_ExitStateSpeedModifier, memory.m_TransitionStartTime,
          memory.m_TransitionTime, memory.m_TransitionDuration, memory.m_TransitionOffset})
        transfer.Float(value);
    for (bool flag : {memory.m_InInterruptedTransition, memory.m_InTransition, memory.m_InDynamicTransition,
                      memory.m_ActiveGotoState, memory.m_FixedTransition, memory.m_CleanAfterTransition,
                      memory.m_ResetPlayableGraph})
        transfer.Bool(flag);
}
} // namespace

void InlineSize(const StateMachineMemory& memory, BlobSizeCounter& counter)
{
    KinetraInlineSize size(counter, 8);
    TransferMembers(memory, size);
}

void WriteBlob(const StateMachineMemory& memory, KinetraBlobWriter& writer)
{
    BlobSizeCounter counter;
    InlineSize(memory, counter);
    writer.BeginRecord(&memory, static_cast<size_t>(counter.size), 8);
    TransferMembers(memory, writer);
    writer.EndRecord();
}
} // namespace kinetra
