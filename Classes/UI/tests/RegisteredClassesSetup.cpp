// The classes the present reaches, among them the texture classes whose blit texture the copy into the
// system surface samples: the binary's modules, registered as the player's start-up registers them.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"

namespace
{
testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new RegisteredClassesEnvironment());
} // namespace
