// Start-up of the binding tests: the player's start-up of the modules the binary links, with the physics
// stand-ins, then the message support matrix that the script caches number their messages by.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"
#include "Runtime/Bindings/tests/support/PhysicsStandIns.h"

namespace
{
testing::Environment* const s_Classes =
    testing::AddGlobalTestEnvironment(new RegisteredClassesEnvironment({&RegisterPhysicsStandInClasses}));
} // namespace
