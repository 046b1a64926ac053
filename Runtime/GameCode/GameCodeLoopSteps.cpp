#include "Runtime/GameCode/GameCodeLoopSteps.h"

#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/GameCode/DelayedCallManager.h"

namespace gamecodeloopstepsdetail
{
void RunDelayedCalls(int32_t modeMask)
{
    if (DelayedCallManager* manager = DelayedCallManagerInstance())
        manager->Update(modeMask);
}
} // namespace gamecodeloopstepsdetail

void FixedBehaviourUpdate()
{
    FixedBehaviourManagerInstance().Update();
}

void BehaviourUpdate()
{
    BehaviourManagerInstance().Update();
}

void LateBehaviourUpdate()
{
    LateBehaviourManagerInstance().Update();
}

void StartupFrameDelayedCalls()
{
    gamecodeloopstepsdetail::RunDelayedCalls(kRunStartupFrame);
}

void FixedFrameDelayedCalls()
{
    gamecodeloopstepsdetail::RunDelayedCalls(kRunFixedFrameRate);
}

void DynamicFrameDelayedCalls()
{
    gamecodeloopstepsdetail::RunDelayedCalls(kRunDynamicFrameRate);
}

void EndOfFrameDelayedCalls()
{
    gamecodeloopstepsdetail::RunDelayedCalls(kEndOfFrame);
}
