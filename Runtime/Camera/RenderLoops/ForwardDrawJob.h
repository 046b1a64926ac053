#pragma once
#include "Runtime/GfxDevice/GfxDevice.h"

// Draws one chunk of a forward run's sorted entries, batching consecutive entries that share material,
// pass and per-object state. Runs inside the device's asynchronous command on the calling thread.
void ForwardDrawJob(GfxDeviceAsyncCommand::ArgScratch* scratch, const GfxDeviceAsyncCommand::Arg* argument);
