#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimatedTransforms.h"
#include "Runtime/Animation/AnimationActiveCache.h"
#include "Runtime/Animation/AnimationBoundCurve.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/GameCode/Behaviour.h"

class AnimationClip;
class AnimationState;

// How a play treats the other states, as scripts pass it.
enum AnimationPlayMode : int32_t
{
    kPlayStopSameLayer = 0,
    // Queued behind the states of its layer.
    kPlayQueued = 1,
    kPlayStopAll = 4,
};

enum AnimationCullingType : int32_t
{
    kCullingAlwaysAnimate = 0,
    kCullingBasedOnRenderers = 1,
};

// The legacy component that plays its clips on its game object and the transforms below it: one state
// per clip of its list, started, cross-faded and queued by scripts, advanced once per frame (or per
// fixed step when it animates physics) and written into the targets its clips' curves bind. Main thread.
class Animation : public Behaviour
{
    TESSALY_DECLARE_OBJECT_CLASS(Animation)

public:
    static constexpr int32_t kClassID = 111;
    static constexpr int kVersion = 3;

    Animation(MemLabel label, ObjectCreationMode creationMode);
    ~Animation() override;

    void CleanupBeforeDestroy() override;
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    // Stops every state and lets go of the bound targets.
    void OnDeactivate(DeactivateOperation operation) override;
    void RegisterWithManagers() override;
    void UnregisterFromManagers() override;

    // Stored after the behaviour's fields: "m_Animation", "m_Animations", "m_WrapMode",
    // "m_PlayAutomatically", "m_AnimatePhysics", then aligned, "m_CullingType".
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    // Plays the default clip's state; false without a default clip or a state for it.
    bool PlayDefaultAnimation(AnimationPlayMode mode);
    // Plays the named state; a missing name is reported. Always true.
    bool Play(const std::string& name, AnimationPlayMode mode);
    // Brings target to full weight over fade seconds and fades out the others it stops.
    void CrossFade(AnimationState& target, float fade, AnimationPlayMode mode, bool clearQueue);
    // Queues a copy of state that starts when the states of its layer have fade seconds left.
    AnimationState* QueueCrossFade(AnimationState& state, AnimationPlayMode mode, float fade);
    // Writes the states' values at their current times without advancing them.
    void Sample();
    // Advances the states to time, starts due queued plays and writes the blend.
    void UpdateAnimation(double time);

    // Some state is enabled.
    bool IsPlaying() const;
    // The named state, or a clone of it, is enabled.
    bool IsPlaying(const std::string& name);
    AnimationState* GetState(const std::string& name);
    // Null outside 0..count−1; the managed caller raises for it.
    AnimationState* GetStateAtIndex(int32_t index);
    int32_t GetStateCount();
    // One state per clip of the list, while there are none.
    void BuildAnimationStates();

    const PPtr<AnimationClip>& GetClip() const { return m_Animation; }
    void SetClip(AnimationClip* clip);
    const std::vector<PPtr<AnimationClip>>& GetClips() const { return m_Animations; }
    void AddClip(AnimationClip* clip);
    int32_t GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int32_t mode) { m_WrapMode = mode; }
    bool GetPlayAutomatically() const { return m_PlayAutomatically; }
    void SetPlayAutomatically(bool play) { m_PlayAutomatically = play; }
    bool GetAnimatePhysics() const { return m_AnimatePhysics; }
    void SetAnimatePhysics(bool physics);
    AnimationCullingType GetCullingType() const { return m_CullingType; }
    // Culling by renderers listens to every renderer of the hierarchy; the component animates while
    // one of them is visible and catches up the moment one becomes visible.
    void SetCullingType(AnimationCullingType type);
    bool IsVisible() const { return m_Visible; }

    const dynamic_array<AnimationBoundCurve>& GetBoundCurves() const { return m_BoundCurves; }

private:
    struct QueuedPlay
    {
        AnimationPlayMode mode;
        float fade;
        AnimationState* state;
    };

    void DeleteStates();
    bool OwnsState(const AnimationState& state) const;
    AnimationState* FindStateOfClip(const AnimationClip& clip) const;
    // Starts the queued plays whose wait is over; true when one started.
    bool ProcessQueue();
    float RemainingTimeOfLayer(int32_t layer) const;
    void SampleInternal();
    void RebindCurves();
    void SortStates();
    void ReportNotAttached(const AnimationState& state) const;
    void CollectCullingRenderers();
    void ForgetCullingRenderers();
    bool AnyCullingRendererVisible() const;
    void SetVisible(bool visible);
    static void OnRendererEvent(void* userData, Object* renderer, ObjectEventKind kind);

    PPtr<AnimationClip> m_Animation;
    std::vector<PPtr<AnimationClip>> m_Animations;
    int32_t m_WrapMode = 0;
    bool m_PlayAutomatically = true;
    bool m_AnimatePhysics = false;
    AnimationCullingType m_CullingType = kCullingAlwaysAnimate;

    // Owned, by layer and then name, both descending.
    std::vector<AnimationState*> m_States;
    std::vector<QueuedPlay> m_Queue;
    dynamic_array<AnimationBoundCurve> m_BoundCurves{kMemAnimation};
    AnimatedTransforms m_AnimatedTransforms;
    AnimationActiveCache m_ActiveCache;
    std::vector<Tessaly::Component*> m_CullingRenderers;
    int32_t m_Dirty = 0;
    bool m_Visible = false;
};
