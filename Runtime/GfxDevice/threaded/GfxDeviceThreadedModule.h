#pragma once

// Lets device creation put the Metal device behind the threaded client. The player does not run it yet:
// the Metal surface functions still take the main device for the concrete one.
void RegisterGfxDeviceThreadedModule();
