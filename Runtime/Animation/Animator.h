#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/AvatarPlayback.h"
#include "Runtime/Animation/Director/DirectorPlayer.h"
#include "Runtime/Animation/Kinetra/Avatar.h"
#include "Runtime/Animation/Kinetra/KinetraAllocator.h"
#include "Runtime/Animation/Playables/AnimatorControllerPlayable.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/UserList.h"
#include "Runtime/Core/Jobs/JobGroupHandle.h"

class RuntimeAnimatorController;
struct AnimationSetBindings;
struct AnimatorPropertyBindings;
struct AvatarTransformBindings;

enum AnimatorCullingMode : int32_t
{
    kAnimatorAlwaysAnimate = 0,
    // Invisible: the state machines and root motion go on, the pose is not written.
    kAnimatorCullUpdateTransforms = 1,
    // Invisible: nothing is updated and the graph pauses.
    kAnimatorCullCompletely = 2,
};

enum AnimatorUpdateMode : int32_t
{
    kAnimatorUpdateNormal = 0,
    kAnimatorUpdateAnimatePhysics = 1,
    kAnimatorUpdateUnscaledTime = 2,
};

// What a parameter operation of the animator answers: the controller playables' results OR-ed, or
// one of these when it reached none.
enum AnimatorParameterStatus : int32_t
{
    kAnimatorNoControllerPlayable = 0,
    kAnimatorWithoutGraphOutput = 64,
};

// The per-animator avatar records.
struct AnimatorAvatarData
{
    kinetra::AvatarConstant* m_AvatarConstant = nullptr;
    kinetra::AvatarFrameInput* m_FrameInput = nullptr;
    kinetra::AvatarEvalOutput* m_EvalOutput = nullptr;
    kinetra::AvatarPersistentState* m_PersistentState = nullptr;
    kinetra::AvatarScratch* m_Scratch = nullptr;
    AvatarTransformBindings* m_AvatarBindings = nullptr;
    bool m_OwnsAvatarConstant = false;
    bool m_Bound = false;
};

// The root motion of the last evaluation, in world space: written by the evaluation job, read on the
// main thread.
struct AnimatorRootMotion
{
    kinetra::math::float4 m_DeltaPosition;
    kinetra::math::float4 m_DeltaRotation{0, 0, 0, 1};
    kinetra::math::float4 m_Velocity;
    kinetra::math::float4 m_AngularVelocity;
    kinetra::math::float4 m_PivotPosition;
    kinetra::math::float4 m_RootPosition;
    kinetra::math::float4 m_RootRotation{0, 0, 0, 1};
};

class Animator;
class Transform;
Transform* OwnTransform(const Animator& animator);
// The avatar's evaluation output as the graph's nodes write it.
kinetra::PoseEvalOutput PoseView(const AnimatorAvatarData& data);

// Animates its game object through a controller played as a playable graph of the director. Main
// thread.
class Animator : public DirectorPlayer
{
    TESSALY_DECLARE_OBJECT_CLASS(Animator)

public:
    static constexpr int32_t kClassID = 95;
    static constexpr int kVersion = 3;

    Animator(MemLabel label, ObjectCreationMode creationMode);
    // The class's message handlers and the behaviours' message slots, set at start-up.
    static void InitializeClass();
    static void CleanupClass();

    void CleanupBeforeDestroy() override;
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void ResetToDefaults() override;
    void OnDeactivate(DeactivateOperation operation) override;
    void RegisterWithManagers() override;
    void UnregisterFromManagers() override;
    void GetStageCallbacks(dynamic_array<StageCallbackRequest>& requests) override;
    void OnGraphTopologyChanged(const FrameData& frame, Playable* root, int32_t port) override;
    DirectorTimeUpdateMode GetTimeUpdateMode() const override;
    void Play(PlayableHandle handle, ManagedObjectPtr playerData = nullptr) override;
    void ChooseStage() override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    // Binding, in AnimatorBinding.cpp.
    void Rebind();
    void ClearBindings();
    void AttachGraphOutput(Playable* node, int32_t port);
    // Binds when it is not bound; whether it is now.
    bool EnsureBound();
    // The avatar records and the generic bindings exist.
    bool IsBound() const { return m_AvatarData.m_Bound && m_GenericBindings != nullptr; }
    bool IsAvatarBound() const { return m_AvatarData.m_Bound; }
    const AnimationSetBindings* GetSetBindings() const { return m_SetBindings; }
    const AnimatorPropertyBindings* GetGenericBindings() const { return m_GenericBindings; }
    const EvaluationConstant& GetEvaluationConstant() const { return m_EvaluationConstant; }
    bool IsVisible() const { return m_Visible; }
    // Tracks the hierarchy's renderers anew; with culling mode 0 the animator is visible at once.
    void RecomputeVisibility();
    size_t GetTrackedRendererCount() const { return m_TrackedRenderers.size(); }

    // Evaluation, in AnimatorEvaluation.cpp: the graph into the avatar's output values (a job
    // iteration), and the output's transform values into the hierarchy.
    void EvaluateJob();
    // This frame's clip events, in the order the graph played them, while the animator stays bound.
    void FireAnimationEvents();
    void ApplyRootMotion();
    // Hands the frame's motion to the components (a rigid body takes it over); unhandled, the
    // transform goes where the avatar went.
    void ApplyBuiltinRootMotion();
    const AnimatorRootMotion& GetRootMotion() const { return m_RootMotion; }
    void WriteBackJob();
    void FinishWriteBack(float frameDelta);
    // The animator takes part in this frame's evaluation: bound and, unless this is its first
    // evaluation, not culled completely.
    bool SelectForEvaluation(bool forced, float delta);
    // Visible and bound: its pose is written this frame.
    bool SelectForWriteBack(bool forced);
    // The human passes of the write-back phase, in AnimatorIK.cpp.
    bool HasHumanAvatar() const;
    // The most layers among the animator's controller playables.
    int32_t GetLargestLayerCount() const;
    // Some controller playable has the layer and the layer asks for an IK pass.
    bool HasIKPass(int32_t layer) const;
    // Sets up the IK job and write-back of a pass: the first updates the goal hints.
    void PrepareIKPass(bool firstPass, bool run);
    void FootGoalJob();
    void IKJob();
    // "OnAnimatorIK" with the layer to the game object, then the behaviours' IK message.
    void IKLayerCallbacks(int32_t layer);
    // A forced update advances the owned controller's state machines itself, outside the director's pass.
    void ImmediateControllerUpdate(const FrameData& frame);
    // The script's update: both phases at once, by the given delta, on a clock of its own.
    void ManualUpdate(float delta);
    const AnimatorAvatarData& GetAvatarData() const { return m_AvatarData; }
    PlayableHandle GetGraphOutput() const { return m_GraphOutput; }
    AnimatorControllerPlayable* GetOwnedControllerPlayable() const { return m_ControllerPlayable; }

    // Parameters, states and the controller, in AnimatorParameters.cpp.
    int32_t SetTrigger(uint32_t id);
    int32_t ResetTrigger(uint32_t id);
    // A status other than success is logged as a warning with the animator as context, naming the
    // parameter, when its text is one of the three a single failure has.
    void ReportParameterStatus(int32_t status, const char* name) const;
    AnimatorStateRecord GetCurrentAnimatorStateInfo(int32_t layer);
    void Play(int32_t layer, uint32_t stateId, float normalizedTime);
    RuntimeAnimatorController* GetRuntimeAnimatorController() const;

    // State-machine behaviours, in AnimatorStateMachineMessages.cpp: the messages of the mask (enter 1,
    // exit 2, update 4, move 8, IK 16) that the last evaluation left due, to the behaviours of each
    // layer's states; whether any behaviour handled one. Stops once a behaviour unbinds the animator.
    bool SendStateMachineMessage(uint32_t mask);
    // After the frame's messages: the controllers' first evaluation is over.
    void MarkStateMachineMessagesSent();
    bool HasStateMachineBehaviours() const { return m_HasStateMachineBehaviours; }

    // Something else moved the object: root motion continues from where it is now.
    void OnTransformChanged(uint32_t flags);
    void SetRuntimeAnimatorController(RuntimeAnimatorController* controller);
    int32_t GetControllerInstanceID() const { return m_Controller.GetInstanceID(); }
    int32_t GetAvatarInstanceID() const { return m_Avatar.GetInstanceID(); }
    void SetAvatarInstanceID(int32_t id) { m_Avatar.SetInstanceID(id); }
    Avatar* GetAvatar() const { return m_Avatar.Dereference(); }
    // Sets the avatar up when it is not yet; the constant in use, or null.
    const kinetra::AvatarConstant* GetAvatarConstant();
    // What the animator's evaluation and the skinning scheduled after it signal: waited for before
    // the animator's records are touched again. Skinning stores its own fence back into it.
    JobGroupHandle& GetJobFence() { return m_JobFence; }

    // Skinning from the evaluated pose, in AnimatorSkinningPose.cpp. The global matrices of the
    // avatar skeleton and the global xform of the node; null when there is no matrix pose. When this
    // frame's pose was not written, a pose of the avatar's default pose at the avatar's placement is
    // made in temporary and must go back through ReleaseSkinningPose.
    const kinetra::skeleton::SkeletonMatrixPose* GetSkinningPose(kinetra::skeleton::SkeletonMatrixPose*& temporary,
                                                                 int32_t node, kinetra::math::xform& nodeX) const;
    static void ReleaseSkinningPose(kinetra::skeleton::SkeletonMatrixPose* temporary);
    AnimatorCullingMode GetCullingMode() const { return m_CullingMode; }
    void SetCullingMode(AnimatorCullingMode mode) { m_CullingMode = mode; }
    AnimatorUpdateMode GetUpdateMode() const { return m_UpdateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { m_UpdateMode = mode; }
    bool GetApplyRootMotion() const { return m_ApplyRootMotion; }
    void SetApplyRootMotion(bool on) { m_ApplyRootMotion = on; }
    bool GetLinearVelocityBlending() const { return m_LinearVelocityBlending; }
    void SetLinearVelocityBlending(bool on) { m_LinearVelocityBlending = on; }
    bool GetHasTransformHierarchy() const { return m_HasTransformHierarchy; }
    void SetHasTransformHierarchy(bool on) { m_HasTransformHierarchy = on; }
    bool GetAllowConstantClipSamplingOptimization() const { return m_AllowConstantClipSamplingOptimization; }
    void SetAllowConstantClipSamplingOptimization(bool on) { m_AllowConstantClipSamplingOptimization = on; }

private:
    // Set while a step runs, so scripts it calls cannot enter it again.
    enum ActivityFlags : uint32_t
    {
        kRootMotionActive = 0x2,
        kIKActive = 0x4,
        kEventsActive = 0x8,
        kWriteBackActive = 0x10,
    };

    void Reinitialize();
    void SetupAvatar();
    void InitializeAvatarData(const kinetra::AvatarConstant* avatar);
    void ReleaseAvatarData();
    // An optimized animator's pose, from the values and the avatar's reference pose, into global
    // matrices along the skeleton.
    void WriteSkeletonMatrixPose();
    void SetupControllerPlayable();
    // The controller playables and the graph's nodes let go of what they bound.
    void ReleaseControllerBindings();
    void BindControllerAndClips();
    void CollectAnimationClips();
    void CreateGenericBindings();
    // The own transform, or the one below it that holds the avatar's skeleton.
    Transform* FindAvatarRoot() const;
    void ReleaseGenericBindings();
    void UpdateEvaluationConstants();
    void ComputeRootMotion();
    void CollectRenderersRecursive(Transform& transform);
    void UnregisterRendererCallbacks();
    bool AnyRendererVisible() const;
    void SetVisible(bool visible);
    static void OnRendererEvent(void* userData, Object* renderer, ObjectEventKind kind);
    void CollectControllerPlayables();
    void DestroyOwnedControllerPlayable();
    void UpdateGraphPlayState();

    bool m_GraphRootMotion = false;
    bool m_Visible = false;
    AnimatorCullingMode m_CullingMode = kAnimatorAlwaysAnimate;
    AnimatorUpdateMode m_UpdateMode = kAnimatorUpdateNormal;
    uint32_t m_Activity = 0;
    PPtr<Avatar> m_Avatar;
    // In the avatar's dependents while bound to it.
    UserListNode m_AvatarLink{this};
    JobGroupHandle m_JobFence;
    PPtr<RuntimeAnimatorController> m_Controller;
    kinetra::memory::KinetraAllocator m_Allocator{kMemAnimation};
    AnimatorAvatarData m_AvatarData;
    kinetra::memory::KinetraAllocator m_AvatarAllocator{kMemAnimation};
    kinetra::memory::KinetraAllocator m_GenericAllocator{kMemAnimation};
    AnimatorPropertyBindings* m_GenericBindings = nullptr;
    AnimationSetBindings* m_SetBindings = nullptr;
    EvaluationConstant m_EvaluationConstant;
    AnimatorRootMotion m_RootMotion;
    std::vector<AnimationClip*> m_Clips;
    // Linked with the controller's dependents, or with those of the graph's clips, while bound: their
    // change messages clear the bindings.
    UserList m_Dependencies{this};
    std::vector<AnimationEventRecord> m_PendingEvents;
    // The renderers whose visibility is the animator's.
    std::vector<Tessaly::Component*> m_TrackedRenderers;
    bool m_FireEvents = true;
    bool m_ApplyRootMotion = false;
    bool m_LinearVelocityBlending = false;
    bool m_HasStateMachineBehaviours = false;
    bool m_HasTransformHierarchy = true;
    bool m_AllowConstantClipSamplingOptimization = true;
    std::vector<AnimatorControllerPlayable*> m_ControllerPlayables;
    AnimatorControllerPlayable* m_ControllerPlayable = nullptr;
    PlayableHandle m_GraphOutput = PlayableHandle::Null();
    // Nothing records, so it stays empty.
    AvatarPlayback m_Recorder{kMemAnimation};
};
