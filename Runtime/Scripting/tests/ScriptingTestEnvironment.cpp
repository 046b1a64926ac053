// Start-up of the scripting tests: the player's start-up of the modules the binary links, then the
// message support matrix, which numbers the messages the script caches give slots to.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"

namespace
{
class MessageMatrixEnvironment : public testing::Environment
{
public:
    void SetUp() override { GetMessageRegistry().BuildSupportMatrix(); }
};

testing::Environment* const s_Classes = testing::AddGlobalTestEnvironment(new RegisteredClassesEnvironment());
testing::Environment* const s_Messages = testing::AddGlobalTestEnvironment(new MessageMatrixEnvironment);
} // namespace
