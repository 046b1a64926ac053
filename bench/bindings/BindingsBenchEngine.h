#pragma once

// The engine as every benchmark of this binary needs it, started once: its modules and classes, the
// internal calls, the managed object service and the engine assembly as the only image. Each benchmark
// asks first, since the runs may come in any order and the managed type table is built on the first
// look-up, with whatever images are in view then.
void EnsureBindingsBenchEngine();
