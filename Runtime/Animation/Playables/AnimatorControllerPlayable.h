#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Animation/Kinetra/ControllerMemory.h"
#include "Runtime/Animation/Kinetra/StateMachineRecords.h"
#include "Runtime/Animation/Playables/AnimationPlayable.h"
#include "Runtime/Animation/Playables/PlayableStateMachineGraph.h"
#include "Runtime/Animation/StateMachineMessageDispatcher.h"

class AnimationLayerMixerPlayable;

// What a script learns of a state a layer plays.
struct AnimatorStateRecord
{
    uint32_t m_NameID = 0;
    uint32_t m_PathID = 0;
    uint32_t m_FullPathID = 0;
    float m_NormalizedTime = 0;
    float m_Length = 0;
    float m_Speed = 0;
    float m_SpeedModifier = 0;
    uint32_t m_TagID = 0;
    bool m_Loop = false;
};

enum AnimatorStateWhich : int32_t
{
    kCurrentAnimatorState = 0,
    kNextAnimatorState = 1,
    kInterruptedAnimatorState = 2,
};
class RuntimeAnimatorController;

// Runs a controller's state machines over a graph of its own: a layer mixer and, per layer, a state
// mixer of the current state, the next state and the pose a transition was interrupted in.
class AnimatorControllerPlayable : public AnimationPlayable, public kinetra::IStateMachineBehaviourSender
{
public:
    enum ParameterResult : int32_t
    {
        kParameterSucceeded = 1,
        kParameterTypeMismatch = 2,
        kParameterNotFound = 4,
        kControllerNotValid = 8,
        kParameterDrivenByCurve = 16,
    };

    explicit AnimatorControllerPlayable(PlayablePools& pools);
    ~AnimatorControllerPlayable() override;

    // Not while it has behaviours: its state machines' enter and exit messages call their scripts.
    bool IsThreadSafe() const override { return m_ThreadSafe && m_Behaviours.empty(); }
    void PrepareFrame(const FrameData& frame, Playable* parent) override;
    // Its own clips stay paused: the state machines set their times, so the director's pass must not
    // advance them a second time.
    void SetPlayState(PlayState state) override;
    void ReleaseResources() override;
    ManagedClassHandle GetManagedClass() const override;
    void GetAnimationClips(std::vector<AnimationClip*>& clips) override;
    // Itself, then what its inputs hold.
    void GetAnimatorControllerPlayables(std::vector<AnimatorControllerPlayable*>& playables) override;
    void CapturePoses(const EvaluationConstant& constant, kinetra::PoseEvalOutput& output) override;
    void ClearBindings() override;
    void AddObjectUsers(UserList& users) override;
    Object* GetSourceAsset() const override;
    void DestroySelf(kinetra::memory::Allocator& allocator) override;

    bool SenderIsAlive() const override { return IsValid(); }
    // The state machines' own enter and exit messages reach their behaviours from inside the evaluation,
    // and so only where scripts may run: on the main thread.
    bool SenderWantsStateMachineMessages() const override;
    void SendStateMachineMessage(uint32_t pathID, int32_t layer, uint32_t message) override;

    // The controller's behaviours for this animator: a copy of each, or the asset itself when its
    // script is shared between animators. True when the list is not empty (or an input has some).
    bool CreateStateMachineBehaviours(Animator& animator) override;
    // The copies go; shared behaviours stay.
    void DestroyStateMachineBehaviours() override;
    bool HasStateMachineBehaviours() const { return !m_Behaviours.empty(); }
    const std::vector<int32_t>& GetStateMachineBehaviours() const { return m_Behaviours; }
    StateMachineMessageDispatcher& GetMessageDispatcher() { return m_Dispatcher; }
    const kinetra::ControllerConstant* GetControllerConstant() const { return m_Constant; }
    // The messages a state machine's last evaluation left due.
    const kinetra::StateMachineOutput* GetStateMachineOutput(uint32_t stateMachine) const;
    // The frame's messages went out: the first evaluation's enter messages are not due again.
    void MarkMessagesSent();

    int32_t GetFloat(uint32_t id, float& value) const;
    int32_t SetFloat(uint32_t id, float value);
    int32_t GetInteger(uint32_t id, int32_t& value) const;
    int32_t SetInteger(uint32_t id, int32_t value);
    // Booleans and triggers.
    int32_t GetBool(uint32_t id, bool& value) const;
    int32_t SetBool(uint32_t id, bool value);
    int32_t ResetTrigger(uint32_t id) { return SetBool(id, false); }
    int32_t SetTrigger(uint32_t id) { return SetBool(id, true); }
    bool IsValid() const { return m_ControllerMemory != nullptr; }

    // The same controller again changes nothing; another builds the whole graph and memory anew.
    void SetAnimatorController(RuntimeAnimatorController* controller);
    RuntimeAnimatorController* GetAnimatorController() const { return m_Controller; }
    int32_t GetLayerCount() const;
    bool ValidateLayerIndex(int32_t layer) const;
    bool IsLayerInTransition(int32_t layer) const;
    // False for a next state while no transition runs.
    bool GetAnimatorStateInfo(int32_t layer, AnimatorStateWhich which, AnimatorStateRecord& record) const;
    // False for an index that is not a state of the layer's machine.
    bool GetStateInfo(int32_t layer, int32_t state, AnimatorStateRecord& record) const;
    // Layer -1 looks the state up (id 0 is layer 0); a time of negative infinity means none given.
    bool GotoState(int32_t layer, uint32_t stateId, float normalizedTime, bool fixedTime, float duration, float offset);
    // What one frame runs: the state machines advance by the frame's delta.
    void Update(const FrameData& frame, Playable* parent);

    AnimationLayerMixerPlayable* GetLayerMixer() const;
    // The state mixer of a layer.
    AnimationPlayable* GetStateMixer(int32_t layer) const;
    const kinetra::ControllerMemory* GetControllerMemory() const { return m_ControllerMemory; }
    // The controller memory as one image, what a recording keeps; empty when not valid.
    std::vector<uint8_t> WriteControllerMemoryImage() const;
    // Plays on from an image of the same controller's memory: the image is copied into one block of
    // the node's own, which replaces the memory, and the state machines rewire the graph to it at the
    // next update. False, changing nothing, for an image that does not fit the controller.
    bool RestoreControllerMemory(const uint8_t* image, size_t size);

private:
    struct LayerTable
    {
        std::vector<kinetra::StateMachineNode*> m_Mixers; // by motion set
    };

    enum class ParameterAccess
    {
        kRead,
        kWrite,
    };
    // The parameter's slot, or the failure.
    int32_t FindParameterSlot(uint32_t id, ParameterAccess access, bool (*typeMatches)(uint32_t),
                              uint32_t& index) const;
    void Rebuild();
    void Refresh();
    void ReleaseMemory();
    void BuildGraph();
    void TearDownGraph();
    void EvaluateController(float delta);
    int32_t FindState(uint32_t stateId) const;

    RuntimeAnimatorController* m_Controller = nullptr;
    const kinetra::ControllerConstant* m_Constant = nullptr;
    kinetra::ControllerInput* m_ControllerInput = nullptr;
    kinetra::ControllerMemory* m_ControllerMemory = nullptr;
    kinetra::ControllerWorkspace* m_Workspace = nullptr;
    size_t m_SavedSize = 0; // of the restored image; 0 while the memory is built piece by piece
    std::vector<LayerTable> m_LayerTables;
    std::vector<AnimationPlayable*> m_StateMixers; // by layer
    std::vector<kinetra::ControllerClip> m_ClipTable;
    std::vector<const kinetra::ClipMuscleConstant*> m_ClipConstants;
    PlayableStateMachineGraph m_Graph;
    bool m_ThreadSafe = true;
    std::vector<int32_t> m_Behaviours;
    StateMachineMessageDispatcher m_Dispatcher{*this};
};
