// Start-up of the mesh tests: the player's start-up with the object model, graphics and mesh classes and
// the tests' mesh user in the registration list.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Graphics/Mesh/MeshModule.h"
#include "Runtime/Graphics/Mesh/tests/MeshUser.h"

namespace
{
testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new RegisteredClassesEnvironment(
    {&RegisterBaseClassesModule, &RegisterGraphicsModule, &RegisterMeshModule, &MeshUser::RegisterObjectClass}));
} // namespace
