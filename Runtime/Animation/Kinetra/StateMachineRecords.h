#pragma once
#include <cstdint>

#include <span>

#include "Runtime/Animation/Kinetra/Allocator.h"
#include "Runtime/Animation/Kinetra/BlendTree.h"
#include "Runtime/Animation/Kinetra/ControllerMemory.h"
#include "Runtime/Animation/Kinetra/StateMachineConstant.h"

class AnimationClip;

namespace kinetra
{
class StateMachineGraph;
struct StateMachineNode;

// Bits of a clip playable's behaviour message mask.
enum StateMessageMask : uint32_t
{
    kStateEnter = 1,
    kStateExit = 2,
    kStateUpdate = 4,
    kStateMove = 8,
    kStateIK = 16,
    kStateMachineEnter = 32,
    kStateMachineExit = 64,
    kNoStateMessageYet = 128,
    kEnterMessages = kStateEnter | kStateMove | kStateIK,
    kExitMessages = kStateExit | kStateMove | kStateIK,
    kUpdateMessages = kStateUpdate | kStateMove | kStateIK,
};

// The controller playable's side of the behaviour messages.
class IStateMachineBehaviourSender
{
public:
    virtual ~IStateMachineBehaviourSender() = default;
    // False once the animator was torn down during a behaviour callback: evaluation must stop.
    virtual bool SenderIsAlive() const = 0;
    virtual bool SenderWantsStateMachineMessages() const = 0;
    virtual void SendStateMachineMessage(uint32_t fullPathId, int32_t layerIndex, uint32_t mask) = 0;
};

struct ClipOverride
{
    int32_t m_OriginalClipInstanceID;
    int32_t m_OverrideClipInstanceID;
};

struct ClipOverrides
{
    const ClipOverride* m_Pairs = nullptr;
    uint32_t m_Count = 0;
};

// One entry per clip index of the controller.
struct ControllerClip
{
    AnimationClip* m_Clip = nullptr;
};

struct StateMachineInput
{
    float m_DeltaTime = 0;
    const ClipOverrides* m_ClipOverrides = nullptr;
    const ControllerClip* m_ClipTable = nullptr;
    float m_Speed = 1;
    ValueArray* m_Values = nullptr;
    const float* m_MotionSetWeights = nullptr;
    GotoStateRequest* m_GotoStateRequest = nullptr;
    int32_t m_FirstEval = 0;
    IStateMachineBehaviourSender* m_Sender = nullptr;
    int32_t m_LayerIndex = 0;
    // By clip index: the baked clips the blend trees take their lengths from.
    std::span<const ClipMuscleConstant* const> m_ClipConstants;
    StateMachineGraph* m_Graph = nullptr;
};

struct StateMachineOutput
{
    bool m_IKOnFeet = false;
    uint32_t m_CurrentMessageMask = kNoStateMessageYet;
    uint32_t m_NextMessageMask = kNoStateMessageYet;
    StateMachineNode* const* m_Mixers = nullptr; // one state machine mixer per motion set, set by the caller
    bool m_FallbackUsed = false;
    bool m_Interrupted = false;
    bool m_GraphChanged = false;
};

// Per motion set, what the blend tree evaluation reads, writes and works in.
struct BlendTreeWorkspaceSet
{
    BlendParameters** m_Inputs = nullptr;
    BlendLeafList** m_Outputs = nullptr;
    BlendTreeScratch** m_Workspaces = nullptr;
    uint32_t m_Count = 0;
};

struct StateMachineWorkspace
{
    BlendTreeWorkspaceSet* m_BlendTreeSet = nullptr;
    const ValueArrayConstant* m_ValueConstant = nullptr; // set by the controller before each evaluation
    bool* m_TriggerResetFlags = nullptr;                 // one per bool slot, set by the controller
    uint32_t m_Capacity = 0;
};

// The most nodes of any blend tree of the machine's states in any motion set; 0 for none.
uint32_t LargestBlendTreeNodeCount(const StateMachineConstant& constant);

BlendTreeWorkspaceSet* CreateBlendTreeWorkspaceSet(uint32_t count, uint32_t largestNodeCount, uint32_t capacity,
                                                   memory::Allocator& allocator);
void DestroyBlendTreeWorkspaceSet(BlendTreeWorkspaceSet* set, memory::Allocator& allocator);
StateMachineWorkspace* CreateStateMachineWorkspace(const StateMachineConstant& constant, uint32_t capacity,
                                                   memory::Allocator& allocator);
void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, memory::Allocator& allocator);
StateMachineOutput* CreateStateMachineOutput(const StateMachineConstant& constant, uint32_t capacity,
                                             memory::Allocator& allocator);
void DestroyStateMachineOutput(StateMachineOutput* output, memory::Allocator& allocator);
// For a piecewise record whose second, fourth and sixth 8-byte fields are offset pointers to arrays of
// their own: frees those (sixth first), then the record.
void DestroyThreeArrayRecord(void* record, memory::Allocator& allocator);
// As above for the second and fourth fields.
void DestroyTwoArrayRecord(void* record, memory::Allocator& allocator);
void ReleaseBlock(void* block, memory::Allocator& allocator);

// Scratch of one controller evaluation.
struct ControllerWorkspace
{
    StateMachineWorkspace** m_StateMachineWorkspace = nullptr;
    StateMachineOutput** m_StateMachineOutput = nullptr;
    bool* m_TriggerResetFlags = nullptr; // one per bool or trigger parameter
    uint32_t m_StateMachineCount = 0;
    float* m_MotionSetWeights = nullptr; // sized for the machine with the most motion sets
};

ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& constant, memory::Allocator& allocator);
void DestroyControllerWorkspace(ControllerWorkspace* workspace, memory::Allocator& allocator);
} // namespace kinetra
