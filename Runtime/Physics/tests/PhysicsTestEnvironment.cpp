// Start-up of the physics tests: the modules the binary links, among them the physics classes, whose
// manager's class start-up makes the physics world.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"
#include "Runtime/Physics/tests/PhysicsMessageLog.h"
#include "Runtime/Transform/tests/support/TransformTestSupport.h"

namespace
{
// Message handlers are inherited once every class registered its own, as the player's start-up does.
class MessageSupportEnvironment : public testing::Environment
{
public:
    void SetUp() override { GetMessageRegistry().BuildSupportMatrix(); }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new RegisteredClassesEnvironment(
    {&BoundsTestRenderer::RegisterObjectClass, &PhysicsMessageLog::RegisterObjectClass}));
testing::Environment* const s_Messages = testing::AddGlobalTestEnvironment(new MessageSupportEnvironment());
} // namespace
