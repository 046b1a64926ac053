#pragma once

// Application events that the shell raises between frames and the player loop delivers at a fixed
// point of the next frame (the displays-updated step): the display list changed, the application will
// pause, the application will resume. Main thread only.

// The managed display class's "FireDisplaysUpdated"; the scripting bridge registers it when the
// managed runtime starts. Without it a display-list change is only forgotten.
using DisplaysUpdatedInvoker = void (*)();
void SetDisplaysUpdatedInvoker(DisplaysUpdatedInvoker invoker);

void MarkDisplayListChanged();
// The shell announced a pause (true) or a resume (false): scripts hear OnApplicationPause in the next
// frame. Fits the engine entry points' deferred pause-message queue.
void QueueDeferredApplicationPause(bool paused);

// Runs the pending events in this order, lowering each flag after its action: displays updated,
// OnApplicationPause true, OnApplicationPause false.
void DeferredApplicationEventsStep();
