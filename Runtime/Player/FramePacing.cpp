#include "Runtime/Player/FramePacing.h"

int DisplayLinkFrameInterval(int framesPerSecond)
{
    if (framesPerSecond < 1)
        return 1;
    const int interval = static_cast<int>(60.0f / static_cast<float>(framesPerSecond));
    return interval < 1 ? 1 : interval;
}
