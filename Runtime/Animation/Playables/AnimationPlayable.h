#pragma once
#include <cstdint>
#include <new>
#include <vector>

#include "Runtime/Animation/Director/Playable.h"
#include "Runtime/Animation/Kinetra/Avatar.h"
#include "Runtime/Animation/Kinetra/AvatarKernels.h"
#include "Runtime/Animation/Kinetra/ClipToValues.h"
#include "Runtime/Animation/Kinetra/HumanPoseMask.h"
#include "Runtime/Animation/Kinetra/KinetraAllocator.h"
#include "Runtime/Animation/Kinetra/PoseEvalOutput.h"

class AnimationClip;
class Animator;
class AnimatorControllerPlayable;
class Object;
class UserList;

// One clip the animator bound: how many of its curves to sample and where they go.
struct ClipBindingEntry
{
    AnimationClip* m_Clip = nullptr;
    uint32_t m_CurveCount = 0;
    kinetra::ClipValueBinding m_Binding;
};

// What every node of one animator's graph evaluates against.
struct EvaluationConstant
{
    const kinetra::ValueArrayConstant* m_ValueConstant = nullptr;
    const kinetra::ValueArray* m_DefaultValues = nullptr;
    const kinetra::AvatarConstant* m_Avatar = nullptr;
    // Per avatar-skeleton node, where its bound values live; null without an avatar skeleton.
    const kinetra::AvatarBindingIndex* m_SkeletonBindings = nullptr;
    const ClipBindingEntry* m_ClipBindings = nullptr;
    uint32_t m_ClipBindingCount = 0;
    bool m_UseEntryCurveCount = false;
    bool m_RootMotion = false;
    bool m_Human = false;
    bool m_WithoutSecondPose = false;
    int32_t m_GravityWeightIndex = -1;
    uint32_t m_ObjectReferenceStride = 4;
    bool m_AccumulateCycles = false;
};

struct EvaluationInput
{
    kinetra::AvatarFrameInput* m_AvatarInput = nullptr;
    bool m_Additive = false;
    kinetra::human::HumanPoseMask m_HumanMask = kinetra::human::FullHumanPoseMask();
    // What nodes under an additive layer take as defaults; null for the constant's defaults.
    const kinetra::ValueArray* m_BaseValues = nullptr;
};

struct EvaluationOutput
{
    kinetra::PoseEvalOutput* m_Pose = nullptr;
    uint32_t m_Flags = 0;
};

// What the animator's event dispatch gets of a clip played this frame: the clip-time range it
// covered (end before start when it played backwards) and who played it.
struct AnimationEventRecord
{
    AnimationClip* m_Clip = nullptr;
    float m_EndTime = 0;
    float m_StartTime = 0;
    uint8_t m_StateInfo[16] = {};
    uint8_t m_ClipInfo[16] = {};
    float m_ContextSpeed = 1;
    int32_t m_ClipInstanceID = 0;
    float m_Weight = 0;
    float m_Speed = 1;
};

// A node of an animator's graph: it writes a pose for the node it feeds. Non-animation nodes in
// between are looked through along their first input.
class AnimationPlayable : public Playable
{
public:
    explicit AnimationPlayable(PlayablePools& pools);

    // Places a node in the allocator's memory; DestroySelf gives it back.
    template <class T> static T* Create(PlayablePools& pools, kinetra::memory::Allocator& allocator)
    {
        void* memory = allocator.Allocate(sizeof(T), alignof(T));
        return memory == nullptr ? nullptr : new (memory) T(pools);
    }

    bool SetInputConnection(Playable* node, int index) override;
    ManagedClassHandle GetManagedClass() const override;
    bool IsInstanceOfClass(ManagedClassHandle klass) const override;
    void ReleaseResources() override;

    virtual void SetEvaluationConstant(const EvaluationConstant& constant);
    // Every animation input writes the same output: one input passes through.
    virtual void ProcessAnimation(const EvaluationConstant& constant, const EvaluationInput& input,
                                  EvaluationOutput& output);
    virtual const char* GetTypeName() const { return "AnimationPlayable"; }
    virtual void GetAnimationClips(std::vector<AnimationClip*>& clips);
    virtual void CapturePoses(const EvaluationConstant& constant, kinetra::PoseEvalOutput& output);
    // Every input with the weight it carries: weight times its input weight.
    virtual void CollectAnimationEvents(std::vector<AnimationEventRecord>& events, float weight);
    virtual void GetAnimatorControllerPlayables(std::vector<AnimatorControllerPlayable*>& playables);
    virtual void ClearBindings();
    // Links the list's owner in as a dependent of every asset the subtree plays.
    virtual void AddObjectUsers(UserList& users);
    // The controllers' behaviours for the animator: true when any node has some.
    virtual bool CreateStateMachineBehaviours(Animator& animator);
    virtual void DestroyStateMachineBehaviours();
    virtual bool NeedsRebind() const;
    virtual bool HasRootMotion() const;
    virtual Object* GetSourceAsset() const { return nullptr; }
    virtual void SetEvaluationFlags(uint32_t) {}
    // The inputs' trees first, then the node itself.
    virtual void DestroyTree(kinetra::memory::Allocator& allocator);
    virtual void DestroySelf(kinetra::memory::Allocator& allocator);

    // Input i, or the first animation node along the first inputs of a non-animation node there.
    AnimationPlayable* GetAnimationInput(int index) const;
    bool IsBound() const { return m_Bound; }
    void ClearRebindNeeded() { m_RebindNeeded = false; }
    bool GetPoseCapture() const { return m_PoseCapture; }
    bool GetRebindWalk() const { return m_RebindWalk; }
    void SetPoseCapture(bool on) { m_PoseCapture = on; }
    void SetRebindWalk(bool on) { m_RebindWalk = on; }
    kinetra::memory::KinetraAllocator& GetAllocator() { return m_Allocator; }

protected:
    PlayablePools& GetPools() const { return *m_NodePools; }

    PlayablePools* m_NodePools;
    bool m_RebindNeeded = false;
    kinetra::memory::KinetraAllocator m_Allocator{kMemAnimation};
    bool m_Bound = false;
    bool m_PoseCapture = false;
    bool m_RebindWalk = false;
};

// The node, then its animation inputs depth-first in index order.
void BindEvaluationTree(AnimationPlayable& node, const EvaluationConstant& constant);
// The inputs first, then the node.
void ReleaseEvaluationTree(AnimationPlayable& node);
void PrepareEvaluationOutput(const EvaluationConstant& constant, const EvaluationInput& input,
                             EvaluationOutput& output);
// Fills what nobody wrote from the defaults and turns the summed motion into velocities.
void FinishEvaluationOutput(const EvaluationConstant& constant, const EvaluationInput& input, EvaluationOutput& output);
// Rewiring inside a controller's own graph, which must not ask the animator to bind again.
void ConnectWithoutRebind(Playable* source, Playable* target, int sourcePort, int targetPort);
void DisconnectWithoutRebind(Playable* target, int input);

// Resets a pose record as a node that writes nothing leaves it: mask 0, motion initialised, human
// poses reset.
void ClearEvaluationPose(const EvaluationConstant& constant, kinetra::PoseEvalOutput& pose);
