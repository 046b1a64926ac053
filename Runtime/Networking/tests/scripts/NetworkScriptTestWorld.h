#pragma once
// The managed engine the script tests run on: its world, the script base and the value types remote calls
// carry.
#include "Runtime/Bindings/tests/support/ManagedEngineWorld.h"
#include "managed/engine/NetworkTypes.h"
#include "managed/engine/Ping.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Vector3.h"
