#pragma once

namespace ios
{
// The application's idle timer: while enabled (the start) the screen dims and locks after a while
// without touches. Main thread only.
bool IsIdleTimerDisabled();
void SetIdleTimerDisabled(bool disabled);
} // namespace ios
