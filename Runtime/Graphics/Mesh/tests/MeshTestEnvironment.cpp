// Start-up of the mesh tests: the player's start-up of the modules the binary links, with the tests' mesh
// user.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"
#include "Runtime/Graphics/Mesh/tests/MeshUser.h"

namespace
{
testing::Environment* const s_Environment =
    testing::AddGlobalTestEnvironment(new RegisteredClassesEnvironment({&MeshUser::RegisterObjectClass}));
} // namespace
