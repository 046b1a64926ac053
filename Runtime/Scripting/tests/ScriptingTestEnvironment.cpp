// Start-up of the scripting tests: the player's start-up of the modules the binary links, then the
// message support matrix, which numbers the messages the script caches give slots to.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"

namespace
{
testing::Environment* const s_Classes = testing::AddGlobalTestEnvironment(new RegisteredClassesEnvironment());
} // namespace
