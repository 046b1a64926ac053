#include "Runtime/Animation/AnimatorUpdate.h"

#include <algorithm>
#include <vector>

#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Director/StageEntry.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Core/Jobs/JobSystem.h"

namespace
{
using AnimatorList = std::vector<Animator*>;

template <void (Animator::*Step)()> void RunStep(void* animators, unsigned index)
{
    ((*static_cast<AnimatorList*>(animators))[index]->*Step)();
}

// One iteration per animator on the workers, waited for at once.
template <void (Animator::*Step)()> void RunInParallel(AnimatorList& animators)
{
    if (animators.empty())
        return;
    JobGroupHandle job;
    ScheduleParallelJob(job, &RunStep<Step>, &animators, static_cast<int>(animators.size()), nullptr,
                        kJobFlagImmediate);
    WaitForJobGroup(job);
}

float FrameDelta(const StageEntry& entry)
{
    return entry.graph != nullptr
               ? static_cast<float>(entry.graph->frameData.time - entry.graph->frameData.previousTime)
               : 0.0f;
}

// Scripts called from these steps may not destroy objects at once.
class CallbackGuard
{
public:
    CallbackGuard() : m_Previous(SetObjectCallbackGuard(1)) {}
    ~CallbackGuard() { SetObjectCallbackGuard(m_Previous); }
    CallbackGuard(const CallbackGuard&) = delete;
    CallbackGuard& operator=(const CallbackGuard&) = delete;

private:
    int32_t m_Previous;
};
} // namespace

void AnimatorUpdateStep(const dynamic_array<StageEntry>& entries, bool phase1, bool phase2, bool forced)
{
    const float frameDelta = entries.empty() ? 0.0f : FrameDelta(entries[0]);
    if (phase1)
    {
        AnimatorList selected;
        for (const StageEntry& entry : entries)
        {
            auto* animator = static_cast<Animator*>(entry.player);
            if (entry.root != nullptr)
                animator->AttachGraphOutput(entry.root, entry.outputPort);
            if (!animator->SelectForEvaluation(forced, FrameDelta(entry)))
                continue;
            if (forced)
                animator->ImmediateControllerUpdate(entry.graph->frameData);
            selected.push_back(animator);
        }
        RunInParallel<&Animator::EvaluateJob>(selected);
        {
            CallbackGuard guard;
            for (Animator* animator : selected)
                if (animator->IsBound())
                {
                    animator->FireAnimationEvents();
                    if (animator->IsBound())
                        animator->SendStateMachineMessage(kinetra::kStateEnter | kinetra::kStateExit |
                                                          kinetra::kStateUpdate);
                }
        }
        for (Animator* animator : selected)
            if (animator->IsBound())
            {
                animator->ApplyRootMotion();
                animator->MarkStateMachineMessagesSent();
            }
    }
    if (phase2)
    {
        AnimatorList selected;
        AnimatorList human;
        int32_t layers = 0;
        for (const StageEntry& entry : entries)
        {
            auto* animator = static_cast<Animator*>(entry.player);
            if (!animator->SelectForWriteBack(forced))
                continue;
            selected.push_back(animator);
            layers = std::max(layers, animator->GetLargestLayerCount());
            if (animator->HasHumanAvatar())
            {
                animator->PrepareIKPass(true, true);
                human.push_back(animator);
            }
        }
        if (!human.empty())
        {
            RunInParallel<&Animator::FootGoalJob>(human);
            RunInParallel<&Animator::IKJob>(human);
            RunInParallel<&Animator::WriteBackJob>(human);
        }
        // One pass per layer that asks for IK: the scripts set their goals, then the pose is solved and
        // written again.
        for (int32_t layer = 0; layer < layers; ++layer)
        {
            {
                // A script's "OnAnimatorIK" may not destroy an animator of the list at once.
                CallbackGuard guard;
                for (Animator* animator : human)
                {
                    const bool run = animator->HasIKPass(layer);
                    if (run)
                        animator->IKLayerCallbacks(layer);
                    animator->PrepareIKPass(false, run);
                }
            }
            if (!human.empty())
            {
                RunInParallel<&Animator::IKJob>(human);
                RunInParallel<&Animator::WriteBackJob>(human);
            }
        }
        RunInParallel<&Animator::WriteBackJob>(selected);
        CallbackGuard guard;
        for (Animator* animator : selected)
            animator->FinishWriteBack(frameDelta);
    }
}

void AnimatorEvaluationPhase(const dynamic_array<StageEntry>& entries)
{
    AnimatorUpdateStep(entries, true, false, false);
}

void AnimatorWriteBackPhase(const dynamic_array<StageEntry>& entries)
{
    AnimatorUpdateStep(entries, false, true, false);
}
