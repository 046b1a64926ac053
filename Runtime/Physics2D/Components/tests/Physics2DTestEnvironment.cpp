// Start-up of the 2D physics tests: the modules the binary links, among them the 2D physics classes,
// whose settings class start-up makes the 2D world, a recorder of the 2D collision messages, and the
// message handlers the colliders inherit.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"
#include "Runtime/Physics2D/Components/tests/CollisionRecorder2D.h"

namespace
{
testing::Environment* const s_Environment =
    testing::AddGlobalTestEnvironment(new RegisteredClassesEnvironment({&CollisionRecorder2D::RegisterObjectClass}));
} // namespace
