// Start-up of the camera tests: the player's start-up of the modules the binary links, with the camera
// test classes.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"
#include "Runtime/Camera/tests/WillRenderTestRenderer.h"

namespace
{
testing::Environment* const s_Environment =
    testing::AddGlobalTestEnvironment(new RegisteredClassesEnvironment({&RegisterCameraTestClasses}));
} // namespace
