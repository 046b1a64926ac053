#pragma once
#include "Runtime/Core/Containers/DynamicArray.h"

struct StageEntry;

// The animators' two director stages over the animators bound at that stage. Phase 1 attaches each
// entry's root as its animator's graph output; the state machines advance in the graph's own
// PrepareFrame pass.
void AnimatorUpdateStep(const dynamic_array<StageEntry>& entries, bool phase1, bool phase2, bool forced);
void AnimatorEvaluationPhase(const dynamic_array<StageEntry>& entries);
void AnimatorWriteBackPhase(const dynamic_array<StageEntry>& entries);
