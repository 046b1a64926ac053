#pragma once

// The engine's side of the managed mouse-event dispatcher (SendMouseEvents). Both do nothing before the
// managed runtime has started. Main thread.

// One pass of the dispatcher, leaving out cameras that render into textures.
void SendManagedMouseEvents();
// The GUI used a mouse press or release: the next pass casts no rays.
void NotifyManagedMouseMoved();
