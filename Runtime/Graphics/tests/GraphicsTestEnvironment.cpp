// Start-up of the graphics tests: the player's start-up with the object model and texture classes in
// the registration list.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"
#include "Runtime/Graphics/GraphicsModule.h"

namespace
{
testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(
    new RegisteredClassesEnvironment({&RegisterBaseClassesModule, &RegisterGraphicsModule}));
} // namespace
