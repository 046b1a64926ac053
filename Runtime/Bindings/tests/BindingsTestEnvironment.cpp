// Start-up of the binding tests: the player's start-up of the modules the binary links, with the physics
// stand-ins, then the message support matrix that the script caches number their messages by.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"
#include "Runtime/Bindings/tests/support/PhysicsStandIns.h"

namespace
{
class MessageMatrixEnvironment : public testing::Environment
{
public:
    void SetUp() override { GetMessageRegistry().BuildSupportMatrix(); }
};

testing::Environment* const s_Classes =
    testing::AddGlobalTestEnvironment(new RegisteredClassesEnvironment({&RegisterPhysicsStandInClasses}));
testing::Environment* const s_Messages = testing::AddGlobalTestEnvironment(new MessageMatrixEnvironment);
} // namespace
