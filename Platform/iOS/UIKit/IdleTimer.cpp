#include "Platform/iOS/UIKit/IdleTimer.h"

namespace ios
{
namespace
{
bool g_IdleTimerDisabled = false;
}

bool IsIdleTimerDisabled()
{
    return g_IdleTimerDisabled;
}

void SetIdleTimerDisabled(bool disabled)
{
    g_IdleTimerDisabled = disabled;
}
} // namespace ios
