// Start-up of the physics tests: the modules the binary links, among them the physics classes, whose
// manager's class start-up makes the physics world.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"
#include "Runtime/Physics/tests/PhysicsMessageLog.h"
#include "Runtime/Transform/tests/support/TransformTestSupport.h"

namespace
{
testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new RegisteredClassesEnvironment(
    {&BoundsTestRenderer::RegisterObjectClass, &PhysicsMessageLog::RegisterObjectClass}));
} // namespace
