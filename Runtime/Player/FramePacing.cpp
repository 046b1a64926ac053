#include "Runtime/Player/FramePacing.h"

int DisplayLinkFrameInterval(int framesPerSecond)
{
    if (framesPerSecond < 1)
        return 1;
    const int interval = static_cast<int>(60.0f / static_cast<float>(framesPerSecond));
    return interval < 1 ? 1 : interval;
}

bool ShouldProcessTouchesBetweenFrames(int frameInterval, int processorCount)
{
    return frameInterval == 1 && processorCount > 1;
}

int ClampedTargetFrameRate(int targetFrameRate)
{
    if (targetFrameRate <= 0)
        return 30;
    return targetFrameRate > 60 ? 60 : targetFrameRate;
}
