#include "Runtime/Animation/AnimatorUpdate.h"

#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Director/StageEntry.h"

void AnimatorUpdateStep(const dynamic_array<StageEntry>& entries, bool phase1, bool, bool)
{
    if (!phase1)
        return;
    for (const StageEntry& entry : entries)
        if (entry.root != nullptr)
            static_cast<Animator*>(entry.player)->AttachGraphOutput(entry.root, entry.outputPort);
}

void AnimatorEvaluationPhase(const dynamic_array<StageEntry>& entries)
{
    AnimatorUpdateStep(entries, true, false, false);
}

void AnimatorWriteBackPhase(const dynamic_array<StageEntry>& entries)
{
    AnimatorUpdateStep(entries, false, true, false);
}
