#pragma once
#include "Platform/Pravix/Object.h"

// The native side of TessalyEngine.CullingGroup, whose first field holds the address of its native
// record (zero once disposed).

// Destroys the record, on the main thread; a disposed group does nothing.
void CullingGroupDispose(pravix::Object* self);
// The collector's finaliser of a group never disposed, on its own thread: reports at once and hands the
// record to the main thread, which destroys it before it next culls.
void CullingGroupFinalizerFailure(pravix::Object* self);
