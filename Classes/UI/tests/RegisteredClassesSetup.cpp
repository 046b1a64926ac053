// The classes the present reaches: the texture classes, whose blit texture the copy into the system
// surface samples, registered as the player's start-up registers them.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"
#include "Runtime/Graphics/GraphicsModule.h"

namespace
{
testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(
    new RegisteredClassesEnvironment({&RegisterBaseClassesModule, &RegisterGraphicsModule}));
} // namespace
