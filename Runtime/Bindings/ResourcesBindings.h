#pragma once
#include "Platform/Pravix/Object.h"

// The native side of TessalyEngine.Resources.

// Queues a collection of the unused assets (references held by managed objects followed) and hands out
// its operation.
pravix::Object* ResourcesUnloadUnusedAssets();
