// Start-up of the 2D physics tests: the modules the binary links, among them the 2D physics classes,
// whose settings class start-up makes the 2D world, and the message handlers the colliders inherit.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"

namespace
{
testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new RegisteredClassesEnvironment());
} // namespace
