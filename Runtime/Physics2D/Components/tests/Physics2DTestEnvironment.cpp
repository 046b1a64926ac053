// Start-up of the 2D physics tests: the object model and the 2D physics classes, whose settings class
// start-up makes the 2D world.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"
#include "Runtime/Physics2D/Components/Physics2DComponentsModule.h"

namespace
{
testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(
    new RegisteredClassesEnvironment({&RegisterBaseClassesModule, &RegisterPhysics2DComponentsModule}));
} // namespace
