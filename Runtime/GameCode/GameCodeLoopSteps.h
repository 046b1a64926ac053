#pragma once

// The behaviour passes and the delayed-call passes of the player loop's frame. A delayed-call pass does
// nothing without a delayed call manager. Main thread only.
void FixedBehaviourUpdate();
void BehaviourUpdate();
void LateBehaviourUpdate();

void StartupFrameDelayedCalls();
void FixedFrameDelayedCalls();
// The pass after the update, and again after the late update for the coroutines that one started.
void DynamicFrameDelayedCalls();
void EndOfFrameDelayedCalls();
