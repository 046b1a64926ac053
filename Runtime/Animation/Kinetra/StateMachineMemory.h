#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/Allocator.h"
#include "Runtime/Animation/Kinetra/OffsetPtr.h"
#include "Runtime/Animation/Kinetra/StateMachineConstant.h"

struct BlobSizeCounter;

namespace kinetra
{
// Bits of m_TransitionType: every transition starts as kTransitionStarted; passing an entry or exit
// selector on the way to the destination adds its bit.
enum TransitionTypeBits : uint32_t
{
    kTransitionStarted = 1,
    kTransitionThroughEntry = 2,
    kTransitionThroughExit = 4,
};

// One state machine's progress: current, next and exit states, the transition in flight and the
// automatic weight of each motion set. Saved with the controller's memory.
struct StateMachineMemory
{
    uint32_t m_MotionSetCount = 0;
    OffsetPtr<float> m_MotionSetAutoWeightArray;
    uint32_t m_CurrentStateIndex = 0;
    uint32_t m_NextStateIndex = 0;
    uint32_t m_ExitStateIndex = 0;
    int32_t m_TransitionIndex = -1;
    int32_t m_TransitionSourceStateIndex = -1;
    uint32_t m_TransitionType = kTransitionStarted;
    float m_CurrentStatePreviousTime = 0;
    float m_NextStatePreviousTime = 0;
    float m_CurrentStateDuration = 0;
    float m_NextStateDuration = 0;
    float m_ExitStateDuration = 0;
    float m_CurrentStateSpeedModifier = 0;
    float m_NextStateSpeedModifier = 0;
    float m_ExitStateSpeedModifier = 0;
    float m_TransitionStartTime = 0;
    float m_TransitionTime = 0;
    float m_TransitionDuration = 0;
    float m_TransitionOffset = 0;
    bool m_InInterruptedTransition = false;
    bool m_InTransition = false;
    bool m_InDynamicTransition = false;
    bool m_ActiveGotoState = false;
    bool m_FixedTransition = false;
    bool m_CleanAfterTransition = false;
    bool m_ResetPlayableGraph = false;
};

static_assert(sizeof(StateMachineMemory) == 96);

StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& constant, memory::Allocator& allocator);
void DestroyStateMachineMemory(StateMachineMemory* memory, memory::Allocator& allocator);

class KinetraBlobWriter;
// The record, then its auto weights.
void WriteBlob(const StateMachineMemory& memory, KinetraBlobWriter& writer);
void InlineSize(const StateMachineMemory& record, BlobSizeCounter& counter);
} // namespace kinetra
