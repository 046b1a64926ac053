#pragma once

// Lets device creation put the Metal device behind the threaded client.
void RegisterGfxDeviceThreadedModule();
