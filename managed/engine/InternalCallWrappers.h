#pragma once
#include "managed/engine/ComponentQueryInternalCalls.h"
#include "managed/engine/InternalCallList.h"
#include "managed/engine/InternalCalls/ServiceCalls.h"

// The managed side of every internal call, for code that reaches across the whole API (tests,
// benchmarks): TessalyEngine::InternalCalls::<nativeFunction>(arguments) calls the native function
// registered under its managed name. A class of the API includes only the blocks it calls
// (managed/engine/InternalCalls/), each of which declares its own wrappers.
